/*
 * Waits until the camera targets the player, then opens the rewards popup, at the earliest 600 ms
 * after the call.
 */
#include "game/services/RewardsPopupOnPlayer.h"

#include <memory>
#include <utility>

#include "game/hud/TutorialCtl.h"
#include "game/level/characters/CameraController.h"
#include "game/ui/UIRewardPopup.h"
#include "kit/ui/UIManager.h"
#include "platform/async/Awaitables.h"

namespace Game::Services {

Platform::Async::Task<void> RewardsPopupOnPlayer::Show(std::vector<Orl::OrlItem> items,
                                                       std::string description) {
    co_await Platform::Async::Delay(kPauseMs);
    for (;;) {
        // Both are looked up again every frame because either may go away during the wait. A
        // missing one ends the loop, so a scene without them still gets its popup; otherwise there
        // is no time limit.
        auto* tutorial =
            Game::UI::TutorialCtl::IsInstanceValid() ? Game::UI::TutorialCtl::Instance() : nullptr;
        auto* camera = tutorial ? tutorial->CameraController() : nullptr;
        if (!camera || camera->IsTargetingPlayer()) break;
        co_await Platform::Async::NextFrame();
    }
    co_await Platform::Async::Delay(kPauseMs);
    auto param = std::make_shared<Game::UI::UIRewardPopup::Param>();
    param->ListItems = std::move(items);
    param->Description = std::move(description);
    Dask::UI::UIManager::ShowPopup("Rewards", param);
}

}  // namespace Game::Services
