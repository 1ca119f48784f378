#pragma once
// A new player who knows nothing of the level and follows the tutorial's hand: whenever the hand
// shows and the camera is back on him, he taps where it points and waits there.
#include <functional>

#include "game/hud/TutorialCtl.h"
#include "game/hud/TutorialHand.h"
#include "game/level/characters/CameraController.h"
#include "tests/play/BootSupport.h"

namespace PlayTest {

class TutorialHandFixture : public BackendPlayFixture {
protected:
    static bool HandShows() {
        return Game::UI::TutorialHand::IsInstanceValid() && Game::UI::TutorialHand::Instance()->IsActive();
    }
    // Follows the hand until `done` holds; at most a tap a second, so that the player has time to
    // walk where the last one sent him.
    bool FollowHandUntil(const std::function<bool()>& done, int maxFrames) {
        int sinceTap = 60;
        return RunUntil(
            [&] {
                if (done()) return true;
                auto* tutorial =
                    Game::UI::TutorialCtl::IsInstanceValid() ? Game::UI::TutorialCtl::Instance() : nullptr;
                auto* camera = tutorial ? tutorial->CameraController() : nullptr;
                if (++sinceTap >= 60 && HandShows() && camera && camera->IsTargetingPlayer() &&
                    !camera->IsAutoZoomOut()) {
                    sinceTap = 0;
                    TapAt(Game::UI::TutorialHand::Instance()->ScreenPoint());
                }
                return false;
            },
            maxFrames, 240);
    }
};

}  // namespace PlayTest
