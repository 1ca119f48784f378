/*
 * Draws one world's slot and decides what a tap on it does. Initialize stores the entry's state
 * and repaints the slot, and can run again on the same row. A tap goes from OnSlotButtonClick,
 * which turns away worlds not yet open, to OnSlotClick, which either hands over to the popup or
 * tells the player what is needed. Initialize must run before a tap can lead to travel, as it
 * supplies the popup and the config.
 */
#include "game/progression/worldmap/WorldMapItem.h"

#include "game/progression/PrestigeManager.h"
#include "game/progression/worldmap/UIWorldMapPopup.h"
#include "game/states/GamePlayState.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::Progression {

REGISTER_COMPONENT(WorldMapItem);

namespace {
void Show(const Platform::Handle<Platform::GameObject>& h, bool shown) {
    if (auto* go = h.Get(); go && go->activeSelf() != shown) go->SetActive(shown);
}
std::string Localized(const std::string& key) {
    return Dask::Localization::TextLocalizer::GetString(key);
}
}  // namespace

void WorldMapItem::Awake() {
    // Added once here and not in Initialize, which runs at each refill and would stack listeners,
    // so that one tap acted several times.
    if (auto* b = _button.Get()) b->onClick.AddListener([this] { OnSlotButtonClick(); });
}

void WorldMapItem::Initialize(UIWorldMapPopup* popup, const Game::Config::GameConfig& gameConfig,
                              const Game::Config::HotelConfig& hotel, bool reachable) {
    _popup = popup;
    _gameConfig = &gameConfig;
    _slotHotelSceneIndex = hotel.SceneIndex;
    _isOpened = hotel.IsOpened;
    _reachable = reachable;
    const auto gm = Game::States::GamePlayState::gameManager.lock();
    const Game::Domain::GameModel* model = gm ? gm->Model : nullptr;
    _isCurrent = model && model->Hotel == hotel.SceneIndex;
    // An open world shows either the star or the here mark, and a world not yet open shows
    // neither.
    Show(_star, _isOpened && !_isCurrent);
    Show(_prestigeHolder, _isOpened && !_isCurrent);
    Show(_youAreHere, _isOpened && _isCurrent);
    const Platform::Color grey{0.5f, 0.5f, 0.5f, 1};
    // Both branches set the same parts, because a refilled row still carries its earlier look.
    if (_isOpened) {
        if (auto* t = _nameText.Get()) t->SetText(Localized(hotel.Label));
        const auto* prestige = PrestigeManager::Instance();
        const int level = prestige ? prestige->GetPrestigeLevel(hotel.SceneIndex) : 1;
        if (auto* t = _levelText.Get()) t->SetText(std::to_string(level));
        Show(_nameBackground, true);
        if (auto* i = _icon.Get()) {
            i->SetSpritePath(hotel.Icon);
            i->SetColor(reachable ? Platform::Color::white() : grey);
        }
    } else {
        const std::string soon = Localized("txtComingSoon");
        if (auto* t = _nameText.Get()) t->SetText(soon);
        if (auto* t = _levelText.Get()) t->SetText(soon);
        Show(_nameBackground, false);
        if (auto* i = _icon.Get()) {
            i->SetSpritePath(hotel.Icon);
            i->SetColor(grey);
        }
    }
    // Sized after the sprite path is set, so the icon takes the new sprite's dimensions.
    if (auto* i = _icon.Get()) i->SetNativeSize();
}

void WorldMapItem::OnSlotButtonClick() {
    if (_isOpened)
        OnSlotClick(_slotHotelSceneIndex);
    else
        Dask::UI::UIManager::ShowAlertMessage(Localized("txtComingSoon"));
}

void WorldMapItem::OnSlotClick(int world) {
    const auto gm = Game::States::GamePlayState::gameManager.lock();
    if (!gm || !_gameConfig) return;
    // Asked of the model at the tap and not taken from _reachable, so a purchase made since the
    // row was filled counts.
    if (UIWorldMapPopup::CanEnter(*gm->Model, world)) {
        // The prestige card is where the player chooses; a build without it travels at once.
        if (_popup && !_popup->ShowPrestigeCard(world)) _popup->TravelTo(world);
        return;
    }
    // A refused world 3 looks at world 2: if LevelCount gives 4, needed is 5. World 1 has no world
    // before it and uses its own count.
    const int before = world == 1 ? 1 : world - 1;
    const int needed = PrestigeManager::LevelCount(*_gameConfig, before) + 1;
    Dask::UI::UIManager::ShowAlertMessage(Dask::Localization::TextLocalizer::GetString(
        "txtRequirement", Dask::Localization::LocalizationCategory::NONE, needed));
    const Platform::Vector3 at =
        gm->Player.Buffs() ? gm->Player.Buffs()->GetPlayerPosition() : Platform::Vector3{};
    gm->FireNotificationNeedLvl(at, needed);
    if (auto* player = gm->Player.get()) player->Pause();
}

void WorldMapItem::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_icon", _icon)
        .Field("_nameText", _nameText)
        .Field("_levelText", _levelText)
        .Field("_youAreHere", _youAreHere)
        .Field("_prestigeHolder", _prestigeHolder)
        .Field("_star", _star)
        .Field("_nameBackground", _nameBackground)
        .Field("_button", _button);
}

}  // namespace Game::Progression
