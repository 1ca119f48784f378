/*
 * Fills a recycling list with one slot per configured world and carries out the travel a slot asks
 * for. Showing the popup sets up or refreshes the list, the list calls back into SetupSlot to fill
 * a row, and a tapped slot returns through ShowPrestigeCard or TravelTo. Both end at the Travel
 * seam, so the reload and the card can be replaced without touching the map.
 */
#include "game/progression/worldmap/UIWorldMapPopup.h"

#include "game/level/characters/PlayerController.h"
#include "game/progression/worldmap/WorldMapTravel.h"
#include "game/states/GamePlayState.h"
#include "kit/core/Log.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::Progression {

REGISTER_COMPONENT(UIWorldMapPopup);

// The player data and the UI need no wiring to be asked, so travel is real from the start.
Dask::Core::Seam<IWorldTravel> UIWorldMapPopup::Travel{"UIWorldMapPopup::Travel",
                                                       [] { return std::make_shared<WorldMapTravel>(); }};

namespace {
// Builds the place key of the elevator that leads into world: 3 gives "Hotel2Elevator3".
std::string ElevatorInto(int world) {
    return "Hotel" + std::to_string(world - 1) + "Elevator" + std::to_string(world);
}
}  // namespace

bool UIWorldMapPopup::IsReachable(const Game::Domain::GameModel& model, int world) {
    if (world <= 1) return true;
    return model.LoadPlaceIsPurchased(ElevatorInto(world)) || model.GetPrestigeResetTimes(world - 1) >= 1;
}

// World 1 uses the test of world 2, the elevator "Hotel1Elevator2" or one reset of world 1, so it
// is stricter here than in IsReachable.
bool UIWorldMapPopup::CanEnter(const Game::Domain::GameModel& model, int world) {
    if (world <= 1)
        return model.LoadPlaceIsPurchased("Hotel1Elevator2") || model.GetPrestigeResetTimes(1) >= 1;
    return IsReachable(model, world);
}

void UIWorldMapPopup::InitWorldMap() {
    const Game::Config::GameConfig* config = Game::Domain::GameModel::Config;
    auto* list = _listView.Get();
    // A missing config or list leaves _initialized false, so the next showing tries the setup
    // again.
    if (!config || !list) {
        if (!list) Game::Log::Error("[UIWorldMapPopup] no slot list");
        return;
    }
    if (_initialized) {
        list->Refresh();
        return;
    }
    list->templateForIndex = [](int index) {
        return index % 2 == 1 ? std::string("WorldMapItemRight") : std::string("WorldMapItemLeft");
    };
    // The list keeps this callback, so it holds a handle and looks the popup up at each call.
    Platform::Handle<UIWorldMapPopup> self(this);
    list->InitListView(static_cast<int>(config->Hotels.size()), [self](int index, Platform::GameObject* row) {
        if (auto* map = self.Get()) map->SetupSlot(index, row);
    });
    _initialized = true;
}

void UIWorldMapPopup::SetupSlot(int index, Platform::GameObject* row) {
    const auto gm = Game::States::GamePlayState::gameManager.lock();
    const Game::Config::GameConfig* config = Game::Domain::GameModel::Config;
    if (!gm || !config || !row || index < 0 || index >= static_cast<int>(config->Hotels.size())) return;
    auto* slot = row->GetComponentInChildren<WorldMapItem>(true);
    if (!slot) return;
    const auto& hotel = config->Hotels[static_cast<size_t>(index)];
    // The row index is only a position in Hotels; the world number is the entry's SceneIndex.
    slot->Initialize(this, *config, hotel, IsReachable(*gm->Model, hotel.SceneIndex));
}

std::vector<Platform::Handle<WorldMapItem>> UIWorldMapPopup::Slots() const {
    std::vector<Platform::Handle<WorldMapItem>> out;
    auto* list = _listView.Get();
    if (!list) return out;
    for (int index : list->ShownIndices())
        if (auto* row = list->GetShownItem(index))
            if (auto* slot = row->GetComponentInChildren<WorldMapItem>(true)) out.emplace_back(slot);
    return out;
}

void UIWorldMapPopup::TravelTo(int world) {
    const auto gm = Game::States::GamePlayState::gameManager.lock();
    if (!gm) return;
    Game::Log::Info("[UIWorldMapPopup] Travel to world " + std::to_string(world));
    // The world being left is saved whole first; its places keep their own keys.
    gm->Model->Hotel = world;
    gm->Model->SetChanged();
    // The reload loads the world saved as current, so the new value must be stored before
    // ReloadLevel.
    gm->Model->Save();
    Hide(true);
    Travel->ReloadLevel();
}

bool UIWorldMapPopup::ShowPrestigeCard(int world) {
    Platform::Handle<UIWorldMapPopup> self(this);
    // Only closes the map, since the card's own actions do the reload; the popup may be gone by
    // then, hence the handle.
    auto onLoad = [self] {
        if (auto* map = self.Get()) map->Hide(true);
    };
    return Travel->OpenPrestigeCard(world, onLoad);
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
    v.Field("_listView", _listView);
}

}  // namespace Game::Progression
