// Every buying goal of world 1's onboarding chain can be done when the card shows it: at the
// progress a new player has when the goal comes up (staff bring no progress, each place and
// upgrade one), the goal's camera target is a place for sale
// with its buy spot out, in an area already bought.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/level/GameManager.h"
#include "game/level/places/entities/ItemController.h"
#include "game/progression/OnboardingQuestController.h"
#include "platform/engine/Transform.h"
#include "tests/play/BootSupport.h"

using Game::Progression::OnboardingQuestController;

namespace {

struct GoalCase {
    int position;  // the goal's place in the chain
    int progress;  // the least progress a player has reached when it shows
    const char* goal;
    const char* bought = nullptr;  // what the goals before it bought, beyond the first rooms
};

class OnboardingTargetsPlay : public PlayTest::BootFixture, public ::testing::WithParamInterface<GoalCase> {
protected:
    std::shared_ptr<Game::GameManager> Gm() const { return Game::States::GamePlayState::gameManager.lock(); }
};

TEST_P(OnboardingTargetsPlay, TheGoalPointsAtAPlaceForSaleWhenItIsShown) {
    const GoalCase& c = GetParam();
    SCOPED_TRACE(c.goal);
    Platform::PlayerPrefs::SetString("model", "{\"Cash\":0,\"Hotel\":1}");
    Platform::PlayerPrefs::SetInt("HotelProgress1", c.progress);
    // The first lessons are behind this player.
    for (int step = 0; step <= 2; ++step)
        Platform::PlayerPrefs::SetInt("TutorialState_" + std::to_string(step), 1);
    Platform::PlayerPrefs::SetInt("CurrentTutorialState", 2);
    Platform::PlayerPrefs::SetInt("OnboardingQuestIndex1", c.position);
    if (c.bought) Platform::PlayerPrefs::SetInt(std::string("IsPurchased") + c.bought, 1);
    auto* start = Boot();
    ASSERT_TRUE(RunUntil([&] { return start->CurrentStateName() == "GamePlayState" && Gm(); }));
    RunFrames(60);
    auto* onboarding = OnboardingQuestController::Instance();
    ASSERT_NE(onboarding, nullptr);
    ASSERT_EQ(onboarding->OnboardingQuestIndex(), c.position);
    const auto targets = onboarding->GetPanTargetTransform();
    ASSERT_EQ(targets.size(), 1u) << "the goal points nowhere: nothing to buy for it";
    // The target is a place's HUD with its buy spot out near it, for the player to step on.
    auto gm = Gm();
    const Platform::Vector3 at = targets.front()->position();
    bool spotNear = false;
    for (auto* spot : gm->Items())
        spotNear = spotNear || Platform::Vector3::Distance({at.x, 0, at.z}, spot->GetPosition()) < 4.0f;
    EXPECT_TRUE(spotNear) << "no buy spot near the target at " << at.x << "," << at.z;
}

INSTANTIATE_TEST_SUITE_P(WorldOne, OnboardingTargetsPlay,
                         ::testing::Values(GoalCase{2, 0, "buy a room (the second)"},
                                           GoalCase{4, 1, "buy a new room (room 2)"},
                                           GoalCase{5, 2, "buy a cleaner"}, GoalCase{6, 2, "buy a sauna"},
                                           GoalCase{8, 3, "upgrade a room"},
                                           GoalCase{9, 4, "upgrade the cleaner", "Hotel1Cleaner0"},
                                           GoalCase{10, 4, "upgrade the reception"}),
                         [](const auto& info) { return "Goal" + std::to_string(info.param.position); });

}  // namespace
