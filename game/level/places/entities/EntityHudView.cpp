/*
 * Draws a place's floating HUD from a copy of its model. OnModelChanged stores the copy and
 * redraws; enabling the HUD or changing the language redraws from the same copy. The state icons
 * are set apart from this, by Locked, ReadyToPuchase and ReadyToUpdate, though both paths touch
 * the coin icon, so the order of calls shows. Update switches only the canvases by distance, and
 * the live-event tag follows its own event.
 */
#include "game/level/places/entities/EntityHudView.h"

#include <algorithm>

#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/level/places/entities/HudCulling.h"
#include "game/liveops/LiveOpsManager.h"
#include "kit/localization/TextLocalizer.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/text/Localization.h"

namespace Game::Level {

REGISTER_COMPONENT(EntityHudView);

namespace {
std::string Text(const std::string& key) {
    return Dask::Localization::TextLocalizer::GetString(key,
                                                        Dask::Localization::LocalizationCategory::Moorvale);
}

std::string LevelText(int level) {
    return Text("txtLevel") + " " + std::to_string(level);
}
}  // namespace

// An empty handle is skipped, so a HUD may lack some of these parts.
void EntityHudView::SetActive(Platform::Handle<Platform::GameObject>& h, bool on) {
    if (auto* go = h.Get()) go->SetActive(on);
}

void EntityHudView::ShowCoinIcon(bool on) {
    SetActive(_coinIcon, on);
}

// Call it after OnModelChanged when the HUD has a list of coin icons, as a redraw turns the
// current world's coin on again.
void EntityHudView::Locked() {
    SetActive(_lockedIcon, true);
    SetActive(_updateIcon, false);
    SetActive(_purchaseIcon, false);
    ShowCoinIcon(false);
}
void EntityHudView::ReadyToPuchase() {
    SetActive(_lockedIcon, false);
    SetActive(_updateIcon, false);
    SetActive(_purchaseIcon, true);
    ShowCoinIcon(true);
    if (auto* t = _passReqText.Get()) t->SetText("3");
}
void EntityHudView::ReadyToUpdate() {
    SetActive(_lockedIcon, false);
    SetActive(_updateIcon, true);
    SetActive(_purchaseIcon, false);
    ShowCoinIcon(true);
    if (auto* t = _passReqText.Get()) t->SetText("4");
}

void EntityHudView::OnUpdatePass(bool on) {
    SetActive(_passReq, on);
}

void EntityHudView::UpdateLiveOps(bool on) {
    // A HUD without the tag stops here and never asks for the manager.
    if (!_liveOpsPoints.Get()) return;
    SetActive(_liveOpsPoints, on);
    if (!on) return;
    using Game::LiveOps::LiveOpsManager;
    if (!LiveOpsManager::IsInstanceValid()) return;
    // An event without an item sprite leaves the tag with the one its template gives it.
    const std::string& sprite = LiveOpsManager::Instance()->LiveOpsAssets().LiveOpsItemSprite2;
    if (auto* img = _imgLiveOpsPoints.Get(); img && !sprite.empty() && img->spritePath() != sprite)
        img->SetSpritePath(sprite);
}

void EntityHudView::Start() {
    _lstCanvas.clear();
    // The true argument takes in canvases on inactive children too, so parts shown later are also
    // culled.
    for (auto* canvas : gameObject()->GetComponentsInChildren<Platform::UI::Canvas>(true))
        _lstCanvas.emplace_back(canvas);
    _randomIdx = Platform::Random::Range(0, 5);
}

void EntityHudView::Update() {
    if (Platform::Time::frameCount() % 5 != _randomIdx) return;
    const auto answer = HudCulling::CanvasShown(transform()->position());
    if (answer == HudCulling::Answer::Unknown) return;
    const bool shown = answer == HudCulling::Answer::Show;
    // Only the canvases are disabled, not the object, so Update keeps running and can turn them on
    // again.
    for (auto& h : _lstCanvas)
        if (auto* canvas = h.Get(); canvas && canvas->enabled() != shown) canvas->SetEnabled(shown);
}

void EntityHudView::Show(bool shown) {
    if (gameObject()->activeSelf() != shown) gameObject()->SetActive(shown);
}
bool EntityHudView::IsShown() const {
    return gameObject()->activeSelf();
}

void EntityHudView::OnModelChanged(const EntityModel& model) {
    // The values are given by position, so their order must match the fields of Shown.
    _model = Shown{model.Type,        model.IsLocked, model.IsPurchased,         model.PricePurchase,
                   model.PriceUpdate, model.LvlNext,  model.TargetPurchaseValue, model.Area};
    Redraw();
}

void EntityHudView::Redraw() {
    // OnEnable can come before the first model; there is nothing to draw then.
    if (!_model) return;
    const Shown& m = *_model;
    using Orl::EntityType;
    // The coin of the world the HUD is in.
    if (!_lstCoinIcon.empty()) {
        // All coins go off before one is chosen. World 4 with three icons is clamped to index 2,
        // and with no game manager or model world 1 gives index 0. ShowCoinIcon works on the
        // chosen one from here on.
        for (auto& h : _lstCoinIcon) SetActive(h, false);
        auto* gm = Orl::OrlUtil::Level->CurrentGameManager();
        const int world = gm && gm->Model ? gm->Model->Hotel : 1;
        const size_t i =
            static_cast<size_t>(std::clamp(world - 1, 0, static_cast<int>(_lstCoinIcon.size()) - 1));
        _coinIcon = _lstCoinIcon[i];
        SetActive(_coinIcon, true);
    }
    _info = Orl::OrlUtil::GetEntityTypeLocalization(m.Type);
    int amount = m.PricePurchase;
    bool number = true;
    // -1 means that no level was set, so 0 counts as a real requirement.
    const int required = _requiredLevel >= 0 ? _requiredLevel : m.TargetPurchaseValue;
    if (m.Type == EntityType::Elevator && !m.IsLocked) _info = Text("txtNewMoorvale");
    if (m.Type == EntityType::Area && !m.IsLocked) _info = Text("txtNewArea");
    if ((m.Type == EntityType::Area || m.Type == EntityType::Elevator) && m.IsLocked) {
        _info = LevelText(required);
        // A locked area or elevator shows its level in the info line and leaves the price empty;
        // number = false keeps the amount from being written over it below.
        _price.clear();
        number = false;
    }
    if ((m.Type == EntityType::Parking || m.Type == EntityType::Bar) && m.IsLocked) {
        // Here the level goes in the price line and the info line keeps the place's name. Without
        // a set level, the model's Area is shown.
        _price = LevelText(_requiredLevel >= 0 ? _requiredLevel : m.Area);
        number = false;
    }
    if (m.IsPurchased) {
        // A bought place shows its upgrade price and, unless the switch below picks other words,
        // LvlNext + 1: a LvlNext of 2 reads as level 3.
        amount = m.PriceUpdate;
        _info = LevelText(m.LvlNext + 1);
        switch (m.Type) {
            case EntityType::Reception:
            case EntityType::ReceptionParking:
            case EntityType::Parking:
            case EntityType::Bar:
            case EntityType::Bartender:
                _info = Orl::OrlUtil::GetEntityTypeLocalization(m.Type);
                break;
            case EntityType::Cleaner:
                _info = Text("txtSpeed");
                break;
            default:
                break;
        }
    }
    if (number) _price = std::to_string(amount);
    if (auto* t = _infoText.Get()) t->SetText(_info);
    if (auto* t = _priceText.Get()) t->SetText(_price);
    // Runs on the first redraw that has a model. The flag keeps later redraws from subscribing
    // again; if the manager is absent at that moment, the tag is hidden and no later redraw tries
    // again.
    if (!_isInit) {
        _isInit = true;
        using Game::LiveOps::LiveOpsManager;
        if (LiveOpsManager::IsInstanceValid()) {
            auto* liveOps = LiveOpsManager::Instance();
            liveOps->ON_UPDATE_LIVEOPS() += {this, &EntityHudView::UpdateLiveOps};
            _liveOps = Platform::Handle<LiveOpsManager>(liveOps);
            UpdateLiveOps(liveOps->IsLiveOpsAvailable());
        } else {
            UpdateLiveOps(false);
        }
    }
}

void EntityHudView::OnEnable() {
    if (_languageListener == 0) {
        // The listener holds a handle and not a bare pointer, so a call after the view is gone
        // does nothing. An id of 0 means that none is registered.
        Platform::Handle<EntityHudView> self(this);
        _languageListener = Platform::Localization::AddLanguageChangedListener([self] {
            if (auto* v = self.Get()) v->OnLocalized();
        });
    }
    // Catches up with a language change made while the HUD was off and had no listener.
    Redraw();
}

void EntityHudView::OnDisable() {
    if (_languageListener != 0) Platform::Localization::RemoveLanguageChangedListener(_languageListener);
    // Back to 0, so the next OnEnable registers again and a second OnDisable removes nothing.
    _languageListener = 0;
}

void EntityHudView::OnDestroy() {
    OnDisable();
    // Unlike the language listener, this subscription lasts while the HUD is disabled, so it ends
    // here. The handle is empty if the HUD never subscribed.
    if (auto* liveOps = _liveOps.Get()) liveOps->ON_UPDATE_LIVEOPS() -= {this, &EntityHudView::UpdateLiveOps};
}

void EntityHudView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_lockedIcon", _lockedIcon)
        .Field("_purchaseIcon", _purchaseIcon)
        .Field("_updateIcon", _updateIcon)
        .Field("_lstCoinIcon", _lstCoinIcon)
        .Field("_coinIcon", _coinIcon)
        .Field("_passReq", _passReq)
        .Field("_liveOpsPoints", _liveOpsPoints)
        .Field("_imgLiveOpsPoints", _imgLiveOpsPoints)
        .Field("_infoText", _infoText)
        .Field("_priceText", _priceText)
        .Field("_passReqText", _passReqText);
}

}  // namespace Game::Level
