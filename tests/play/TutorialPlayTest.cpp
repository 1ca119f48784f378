// A new player follows the tutorial's hand as a player would: the hand points at the first room
// for sale, a touch where it points walks the player there, standing on the spot buys the room
// and completes the step. The step is stored once, and after a restart the tutorial stays away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/hud/TutorialCtl.h"
#include "game/hud/TutorialHand.h"
#include "kit/analytics/AnalyticsManager.h"
#include "tests/play/BootSupport.h"

using Game::UI::TutorialCtl;
using Game::UI::TutorialHand;

namespace {

class TutorialPlay : public PlayTest::BackendPlayFixture {
protected:
    static bool HandShows() {
        return TutorialHand::IsInstanceValid() && TutorialHand::Instance()->IsActive();
    }
    static std::vector<int> StoredSteps() {
        std::vector<int> steps;
        for (int i = 0; i < Game::UI::TutorialStepCount; ++i)
            if (Platform::PlayerPrefs::GetInt("TutorialState_" + std::to_string(i), 0) == 1)
                steps.push_back(i);
        return steps;
    }
    static int Count(const std::string& event) {
        int n = 0;
        for (const auto& name : Brisko::Analytics::AnalyticsManager::EventNames()) n += name == event;
        return n;
    }
};

TEST_F(TutorialPlay, TheHandLeadsANewPlayerToTheFirstRoomAndTheStepIsStoredOnce) {
    ASSERT_TRUE(Playing());
    const int step = static_cast<int>(Game::UI::TutorialSteps::TutUnlockRoom);
    ASSERT_TRUE(RunUntil(HandShows, 600)) << "no hand for a new player";
    EXPECT_EQ(TutorialCtl::Instance()->CurrentIndex(), 0) << "a new player starts at the first step";
    EXPECT_TRUE(TutorialCtl::Instance()->IsStepActive(step));
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("IsPurchasedHotel1Room1", 0), 0);

    // Tap where the hand points, then wait on the spot while the room is paid in steps.
    RunFrames(150);
    const Platform::Vector2 point = TutorialHand::Instance()->ScreenPoint();
    TapAt(point);
    ASSERT_TRUE(
        RunUntil([] { return Platform::PlayerPrefs::GetInt("IsPurchasedHotel1Room1", 0) == 1; }, 1500))
        << "tapping where the hand pointed (" << point.x << ", " << point.y << ") did not buy the room";
    EXPECT_FALSE(HandShows()) << "the hand goes with the finished step";
    EXPECT_TRUE(TutorialCtl::Instance()->IsStepComplete(step));
    EXPECT_EQ(StoredSteps(), std::vector<int>{step}) << "exactly the finished step is stored";
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("CurrentTutorialState", -1), step);
    EXPECT_EQ(Count("tutorial_step"), 1);
    RunFrames(120);
    EXPECT_EQ(StoredSteps(), std::vector<int>{step});

    EndRun();
    ASSERT_TRUE(Playing());
    RunFrames(300);
    EXPECT_FALSE(HandShows()) << "a finished step never shows again";
    EXPECT_TRUE(TutorialCtl::Instance()->IsStepComplete(step));
    EXPECT_EQ(TutorialCtl::Instance()->CurrentIndex(), step + 1) << "the chain resumes past the stored step";
    EXPECT_EQ(StoredSteps(), std::vector<int>{step});
    EXPECT_EQ(Count("tutorial_step"), 0);
}

}  // namespace
