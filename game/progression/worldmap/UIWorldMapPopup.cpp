#include "game/progression/worldmap/UIWorldMapPopup.h"

#include "game/account/PlayerDataManager.h"
#include "game/hud/HotelsHudMediator.h"
#include "game/level/characters/PlayerController.h"
#include "game/states/GamePlayState.h"
#include "kit/core/Log.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::Progression {

REGISTER_COMPONENT(UIWorldMapPopup);

namespace {
std::string ElevatorInto(int world) {
    return "Hotel" + std::to_string(world - 1) + "Elevator" + std::to_string(world);
}
}  // namespace

bool UIWorldMapPopup::IsReachable(const Game::Domain::GameModel& model, int world) {
    if (world <= 1) return true;
    return model.LoadPlaceIsPurchased(ElevatorInto(world)) || model.GetPrestigeResetTimes(world - 1) >= 1;
}

bool UIWorldMapPopup::CanEnter(const Game::Domain::GameModel& model, int world) {
    if (world <= 1)
        return model.LoadPlaceIsPurchased("Hotel1Elevator2") || model.GetPrestigeResetTimes(1) >= 1;
    return IsReachable(model, world);
}

void UIWorldMapPopup::InitWorldMap() {
    const auto gm = Game::States::GamePlayState::gameManager.lock();
    const Game::Config::GameConfig* config = Game::Domain::GameModel::Config;
    if (!gm || !config) return;
    // The slots are laid out in the template, alternating sides; one per configured world.
    for (size_t i = 0; i < _slots.size(); ++i) {
        WorldMapItem* slot = _slots[i].Get();
        if (!slot) continue;
        const bool used = i < config->Hotels.size();
        if (slot->gameObject()->activeSelf() != used) slot->gameObject()->SetActive(used);
        if (!used) continue;
        const auto& hotel = config->Hotels[i];
        slot->Initialize(this, *config, hotel, IsReachable(*gm->Model, hotel.SceneIndex));
    }
    if (config->Hotels.size() > _slots.size())
        Game::Log::Warning("[UIWorldMapPopup] " + std::to_string(config->Hotels.size()) + " worlds, " +
                           std::to_string(_slots.size()) + " slots: the rest are not shown");
    _initialized = true;
}

void UIWorldMapPopup::TravelTo(int world) {
    const auto gm = Game::States::GamePlayState::gameManager.lock();
    if (!gm) return;
    Game::Log::Info("[UIWorldMapPopup] Travel to world " + std::to_string(world));
    // The world being left is saved whole first; its places keep their own keys.
    gm->Model->Hotel = world;
    gm->Model->SetChanged();
    gm->Model->Save();
    Hide(true);
    if (ReloadLevel) {
        ReloadLevel();
        return;
    }
    if (auto* data = Game::Account::PlayerDataManager::Instance()) data->ReloadLevelState();
}

bool UIWorldMapPopup::ShowPrestigeCard(int world) {
    Platform::Handle<UIWorldMapPopup> self(this);
    auto onLoad = [self] {
        if (auto* map = self.Get()) map->Hide(true);
    };
    if (OpenPrestigeCard) return OpenPrestigeCard(world, onLoad);
    if (!Dask::UI::UIManager::HasPopupInDatabase("PrestigeInfo")) return false;
    auto param = std::make_shared<Game::UI::PrestigeInfoParam>();
    param->HotelScreenIndex = world;
    param->OnLoadMoorvale = onLoad;
    return Dask::UI::UIManager::ShowPopup("PrestigeInfo", param);
}

void UIWorldMapPopup::OnShowing() {
    UIPopupOrl::OnShowing();
    InitWorldMap();
}

void UIWorldMapPopup::OnHiding() {
    UIPopupOrl::OnHiding();
    const auto gm = Game::States::GamePlayState::gameManager.lock();
    if (gm)
        if (auto* player = gm->Player.get()) player->Pause();
}

void UIWorldMapPopup::VisitFields(Platform::FieldVisitor& v) {
    UIPopupOrl::VisitFields(v);
    v.Field("_slots", _slots);
}

}  // namespace Game::Progression
