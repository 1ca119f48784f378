// Taps on the ground toward a far spot, where the world-2 player makes them: from beside room 1
// and from the reception's east side the way to the spot runs under the quest card, and the
// point the player picks must still be the ground's, so the player walks toward the spot.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/hud/TutorialCtl.h"
#include "game/level/characters/CameraController.h"
#include "game/level/characters/Joystick.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/characters/PlayerView.h"
#include "game/level/characters/player/PlayerIdleState.h"
#include "kit/ui/UIManager.h"
#include "kit/ui/UIMessageBox.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "tests/play/BootSupport.h"
#include "tests/play/ToWorld2Player.h"

namespace {

using Platform::Vector3;

class TapToWalkPlay : public PlayTest::BootFixture {
protected:
    std::shared_ptr<Game::GameManager> Gm() const { return Game::States::GamePlayState::gameManager.lock(); }
    // What takes a press at a screen point, front first, for the failure message.
    static std::string Under(Platform::Vector2 p) {
        std::string names;
        for (const auto& hit : Platform::UI::EventSystem::current().RaycastAll(p))
            if (auto* go = hit.gameObject.Get()) {
                const auto* root = hit.canvas ? hit.canvas->rootCanvas() : nullptr;
                names += go->name() + "(" + (root ? root->gameObject()->name() : "?") + ") ";
            }
        return names;
    }
};

TEST_F(TapToWalkPlay, ATapTowardAFarSpotWalksThePlayerTowardIt) {
    // World 1 at level 3 with an empty wallet, as the recorded session was when it stalled; no
    // cash means standing on a buy spot pays for nothing.
    Platform::PlayerPrefs::SetString("model", "{\"Cash\":0,\"Hotel\":1}");
    Platform::PlayerPrefs::SetInt("HotelLvl1", 3);
    Platform::Screen::SetResolution(540, 960, false);
    auto* start = Boot();
    ASSERT_TRUE(RunUntil([&] { return start->CurrentStateName() == "GamePlayState" && Gm(); }));
    RunFrames(120);
    // The offline notice of a first start (no backend here) waits for its OK.
    OkMessageBoxes(60);
    auto gm = Gm();
    auto* view = gm->Player->View();
    ASSERT_NE(view, nullptr);
    auto* rig = Game::UI::TutorialCtl::Instance()->CameraController();
    ASSERT_NE(rig, nullptr);

    struct Case {
        const char* where;
        Vector3 from, spot;
    } cases[] = {
        // The two places of the recorded session, toward the spots it was walking to (room 2's
        // upgrade, the next area's spot): the way runs under the quest card. The areas beyond
        // are closed to a walk until bought, so the far spots are this side of their fences.
        {"beside room 1, toward room 2", {-2.9f, 0, 1.1f}, {-5.5f, 0, 7.9f}},
        {"east of the reception, toward the next area's spot", {9.0f, 0, 2.1f}, {4.5f, 0, 7.0f}},
        // Ways that never crossed a panel.
        {"east of the reception, toward room 2", {9.0f, 0, 2.1f}, {-5.5f, 0, 7.9f}},
        {"in front of the hotel, toward the supply room", {0, 0, -3}, {6.8f, 0, 8.9f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        gm->Player->SwitchToState(std::make_unique<Game::Level::PlayerIdleState>());
        view->transform()->SetPosition(c.from);
        ASSERT_TRUE(RunUntil(
            [&] {
                return rig->IsTargetingPlayer() && !rig->IsAutoZoomOut() &&
                       !Game::Level::CameraController::pausePan;
            },
            3000))
            << "the camera comes back to the player";
        RunFrames(60);
        Platform::Camera* camera = Platform::Camera::main();
        ASSERT_NE(camera, nullptr);
        const Vector3 from = view->transform()->position();
        const auto tap = PlayTest::ToWorld2Player::TapPointToward(*camera, from, c.spot);
        ASSERT_TRUE(tap.has_value()) << "some point of the way shows";
        EXPECT_FALSE(Game::Level::Joystick::IsOverScreenUI(*tap))
            << "the tap at " << tap->x << "," << tap->y << " lands on " << Under(*tap);
        // As the player feeds it: down, and up two and a half frames later.
        Platform::Input::FeedFingerDown(1, *tap);
        RunFrames(3);
        Platform::Input::FeedFingerUp(1, *tap);
        RunFrames(90);
        const Vector3 to = view->transform()->position();
        EXPECT_GT(Vector3::Distance(from, c.spot) - Vector3::Distance(to, c.spot), 1.5f)
            << "from " << from.x << "," << from.z << " to " << to.x << "," << to.z << " after a tap at "
            << tap->x << "," << tap->y;
    }
}

}  // namespace
