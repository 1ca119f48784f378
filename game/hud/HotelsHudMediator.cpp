/*
 * Backs the hotels list by giving it a row callback, judging which worlds can be reached and
 * acting on slot clicks. Show installs the callback and the close listener, Hide takes both away
 * again, and the list asks for its rows in between. The reachability, level and grey-scale rules
 * are static helpers that work from their arguments alone.
 */
#include "game/hud/HotelsHudMediator.h"

#include "game/core/data/EntityType.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/core/util/OrlUtil.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/characters/player/PlayerPauseState.h"
#include "kit/ui/UIManager.h"
#include "platform/async/Task.h"
#include "platform/engine/SceneManager.h"

namespace Game::UI {

// World 4 needs world 3's elevator 4 or a prestige of world 3. Worlds 1 and 2 come down to the
// same question: world 1's elevator 2 or a prestige of world 1.
bool HotelsHudMediator::IsReachable(const Game::Domain::GameModel& model, int world) {
    const int from = world == 1 ? 1 : world - 1;
    const int to = world == 1 ? 2 : world;
    const std::string elevator =
        Game::Domain::GameModel::GenerateEntityID(from, Orl::EntityType::Elevator, to);
    return model.LoadPlaceIsPurchased(elevator) || model.GetPrestigeResetTimes(from) > 0;
}

bool HotelsHudMediator::IsReachableForList(const Game::Domain::GameModel& model, int world) {
    return world == 1 || IsReachable(model, world);
}

int HotelsHudMediator::RequiredLevel(const std::vector<Game::Config::HotelConfig>& hotels, int world) {
    // World 1 sits at index 0, so the world before world 3 is at index 1; with a LevelCount of 40
    // there, the answer is 41. World 1 uses its own entry, and a world outside the list gives 1.
    const int index = world == 1 ? 0 : world - 2;
    if (index < 0 || index >= static_cast<int>(hotels.size())) return 1;
    return hotels[static_cast<std::size_t>(index)].LevelCount + 1;
}

std::vector<Platform::Color32> HotelsHudMediator::GrayScalePixels(
    const std::vector<Platform::Color32>& pixels) {
    std::vector<Platform::Color32> out;
    out.reserve(pixels.size());
    for (const auto& p : pixels) {
        const float l = 0.587f * p.g + 0.299f * p.r + 0.114f * p.b;
        // Adding 0.5 rounds to the nearest value: red 200, green 100, blue 50 give 124.2 and so
        // 124. The clamp covers a sum that float rounding pushes past 255.
        const auto v = static_cast<uint8_t>(l > 255.0f ? 255.0f : l + 0.5f);
        out.push_back({v, v, v, p.a});
    }
    return out;
}

Game::GameManager* HotelsHudMediator::LevelManager() const {
    return Orl::OrlUtil::Level->CurrentGameManager();
}

void HotelsHudMediator::Show() {
    auto* list = _view->SlotListView.Get();
    auto* gm = LevelManager();
    if (list && gm) {
        auto fill = [this](int index, Platform::GameObject* row) { OnGetItemByIndex(index, row); };
        if (!_listInitialized) {
            _listInitialized = true;
            list->InitListView(static_cast<int>(gm->Config().Hotels.size()), fill);
        } else {
            // Hide cleared the callback, so it is set again before Refresh. The row count is
            // passed only on the first Show that finds both list and level.
            list->setupItem = fill;
            list->Refresh();
        }
    }
    if (auto* b = _view->CloseButton.Get()) b->onClick.AddListener({this, &HotelsHudMediator::OnClose});
}

void HotelsHudMediator::Hide() {
    if (auto* b = _view->CloseButton.Get()) b->onClick.RemoveListener({this, &HotelsHudMediator::OnClose});
    // The list outlives this mediator: it must not call back into it.
    if (auto* list = _view->SlotListView.Get()) list->setupItem = nullptr;
}

void HotelsHudMediator::OnGetItemByIndex(int index, Platform::GameObject* row) {
    auto* gm = LevelManager();
    if (!gm || !row) return;
    const auto& hotels = gm->Config().Hotels;
    if (index < 0 || index >= static_cast<int>(hotels.size())) return;
    const auto& hotel = hotels[static_cast<std::size_t>(index)];
    // A world configured beyond the scenes that exist keeps an unfilled slot.
    if (hotel.SceneIndex >= Platform::SceneManager::sceneCountInBuildSettings()) return;
    auto* slot = row->GetComponent<HotelSlotView>();
    if (!slot) return;
    const bool unlocked = hotel.SceneIndex == 1 || IsReachableForList(*gm->Model, hotel.SceneIndex);
    // Forget lets the fill outlast this call, since a greyed picture can take several frames.
    Platform::Async::Forget(slot->Initialize(&gm->Config(), hotel, this, unlocked));
}

void HotelsHudMediator::OnSlotClick(int sceneIndex) {
    auto* gm = LevelManager();
    if (!gm || !gm->Model) return;
    if (!IsReachable(*gm->Model, sceneIndex)) {
        auto* player = gm->Player.get();
        const Platform::Vector3 at = player ? player->GetPlayerPosition() : Platform::Vector3{0, 0, 0};
        gm->FireNotificationNeedLvl(at, RequiredLevel(gm->Config().Hotels, sceneIndex));
        if (player) player->SwitchToState(std::make_unique<Game::Level::PlayerPauseState>());
        return;
    }
    auto param = std::make_shared<PrestigeInfoParam>();
    param->HotelScreenIndex = sceneIndex;
    // The list stays open behind the popup until the travel starts; the callback captures this
    // mediator, which must still exist then.
    param->OnLoadMoorvale = [this] { InternalHide(); };
    Dask::UI::UIManager::ShowPopup("PrestigeInfo", param);
}

void HotelsHudMediator::OnClose() {
    if (auto* gm = LevelManager(); gm && gm->Player.get())
        gm->Player->SwitchToState(std::make_unique<Game::Level::PlayerPauseState>());
    InternalHide();
}

}  // namespace Game::UI
