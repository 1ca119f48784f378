// A new player follows the tutorial's hand as a player would, knowing nothing of the level: the
// hand points at the desk while the first guest waits, then at the first room once that guest has
// left it dirty, and only once it is clean is the second room offered, where the hand points
// last. Each lesson is stored once, in order, and after a restart the tutorial stays away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/level/GameManager.h"
#include "game/level/places/rooms/RoomController.h"
#include "game/level/places/rooms/RoomHiddenState.h"
#include "tests/play/TutorialHandSupport.h"

using Game::UI::TutorialCtl;
using Game::UI::TutorialSteps;

namespace {

class TutorialPlay : public PlayTest::TutorialHandFixture {
protected:
    static std::vector<int> StoredSteps() {
        std::vector<int> steps;
        for (int i = 0; i < Game::UI::TutorialStepCount; ++i)
            if (Platform::PlayerPrefs::GetInt("TutorialState_" + std::to_string(i), 0) == 1)
                steps.push_back(i);
        return steps;
    }
    static bool Complete(TutorialSteps step) {
        return TutorialCtl::Instance()->IsStepComplete(static_cast<int>(step));
    }
    static bool Active(TutorialSteps step) {
        return TutorialCtl::Instance()->IsStepActive(static_cast<int>(step));
    }
    static Game::Level::RoomController* Room(int number) {
        auto gm = Game::States::GamePlayState::gameManager.lock();
        for (auto* r : gm ? gm->Rooms : std::vector<Game::Level::RoomController*>{})
            if (r->Number == number) return r;
        return nullptr;
    }
};

TEST_F(TutorialPlay, TheHandLeadsANewPlayerThroughCheckInCleaningAndTheSecondRoomInOrder) {
    ASSERT_TRUE(Playing());
    ASSERT_TRUE(RunUntil(HandShows, 1200, 60)) << "no hand for a new player";
    EXPECT_EQ(TutorialCtl::Instance()->CurrentIndex(), 0) << "a new player starts at the first step";
    EXPECT_TRUE(Active(TutorialSteps::TutCheckin)) << "the first guest waits at the desk";
    ASSERT_NE(Room(1), nullptr);
    EXPECT_TRUE(dynamic_cast<Game::Level::RoomHiddenState*>(Room(1)->CurrentState()))
        << "the second room waits until the new player has cleaned";

    ASSERT_TRUE(FollowHandUntil([] { return Complete(TutorialSteps::TutCheckin); }, 3000))
        << "following the hand checked nobody in";
    EXPECT_EQ(StoredSteps(), std::vector<int>{0});
    EXPECT_TRUE(dynamic_cast<Game::Level::RoomHiddenState*>(Room(1)->CurrentState()));

    // The guest stays, leaves the room dirty; the hand shows where to clean.
    ASSERT_TRUE(FollowHandUntil([] { return Active(TutorialSteps::TutCleaning); }, 4000))
        << "the dirty room was never shown";
    ASSERT_TRUE(FollowHandUntil([] { return Complete(TutorialSteps::TutCleaning); }, 3000))
        << "following the hand cleaned nothing";
    EXPECT_TRUE(Active(TutorialSteps::TutUnlockRoom)) << "the clean room opens the buying lesson";
    EXPECT_FALSE(dynamic_cast<Game::Level::RoomHiddenState*>(Room(1)->CurrentState()))
        << "the room is for sale";

    ASSERT_TRUE(FollowHandUntil(
        [] {
            return Platform::PlayerPrefs::GetInt("IsPurchasedHotel1Room1", 0) == 1 &&
                   Complete(TutorialSteps::TutUnlockRoom);
        },
        3000))
        << "following the hand bought no room";
    EXPECT_EQ(StoredSteps(), (std::vector<int>{0, 1, 2})) << "the three lessons, each stored once";
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("CurrentTutorialState", -1), 2);

    EndRun();
    ASSERT_TRUE(Playing());
    RunFrames(300);
    EXPECT_FALSE(Active(TutorialSteps::TutCheckin)) << "a finished step never shows again";
    EXPECT_EQ(TutorialCtl::Instance()->CurrentIndex(), 3) << "the chain resumes past the stored steps";
    EXPECT_EQ(StoredSteps(), (std::vector<int>{0, 1, 2}));
}

}  // namespace
