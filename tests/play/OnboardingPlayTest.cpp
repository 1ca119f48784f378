// A new player's first onboarding goals in the real game: the card shows the check-in goal on the
// game screen and the goal points at the reception, a check-in where the tutorial's hand points
// completes the current goal, and the card claims it (its cash lands in the wallet) and shows the
// next goal, which points at a room to clean; the room the hand offers after the cleaning counts
// toward the room goal ahead of time.
#include <gtest/gtest.h>

#include "game/core/level/GameManager.h"
#include "game/hud/GameScreenLayout.h"
#include "game/hud/TutorialHand.h"
#include "game/hud/UIGameView.h"
#include "game/hud/UIGameViewManager.h"
#include "game/level/places/reception/ReceptionController.h"
#include "game/level/places/reception/ReceptionView.h"
#include "game/level/places/rooms/RoomController.h"
#include "game/level/places/rooms/RoomView.h"
#include "game/progression/OnboardingQuestController.h"
#include "game/progression/UIOnboardingQuestPopup.h"
#include "tests/play/TutorialHandSupport.h"

using Game::Progression::OnboardingQuestController;
using Game::States::GamePlayState;

namespace {

class OnboardingPlay : public PlayTest::TutorialHandFixture {
protected:
    static Game::Progression::UIOnboardingQuestPopup* Card() {
        auto* screen =
            Game::UI::UIGameViewManager::Instance()->GetViewByName<Game::UI::UIGameView>("GamePlay");
        auto* layout = screen ? screen->Layout() : nullptr;
        return layout
                   ? layout->gameObject()->GetComponentInChildren<Game::Progression::UIOnboardingQuestPopup>(
                         true)
                   : nullptr;
    }
};

TEST_F(OnboardingPlay, TheFirstGoalsAreCountedFromPlayAndClaimedOnTheGameScreensCard) {
    ASSERT_TRUE(Playing());
    auto* onboarding = OnboardingQuestController::Instance();
    ASSERT_NE(onboarding, nullptr);
    ASSERT_EQ(onboarding->Quests().size(), 13u);
    auto* card = Card();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->IsShown()) << "the check-in goal is on the game screen";
    EXPECT_EQ(card->Record(), onboarding->CurrentQuest());
    {
        auto gm = GamePlayState::gameManager.lock();
        ASSERT_TRUE(gm && gm->Reception && gm->Reception->View());
        const auto targets = onboarding->GetPanTargetTransform();
        ASSERT_EQ(targets.size(), 1u);
        EXPECT_EQ(targets.front(), gm->Reception->View()->transform())
            << "a check-in goal points at the reception";
    }

    // The first guest checked in where the tutorial's hand points completes the current goal; the
    // real card claims it once the camera is back on the player and moves on to the cleaning goal.
    auto gm = GamePlayState::gameManager.lock();
    ASSERT_TRUE(gm);
    const int cashBefore = gm->Model->MoorvaleCash();
    ASSERT_TRUE(FollowHandUntil([&] { return onboarding->Quests()[0].QuestProgress == 1; }, 3000))
        << "no check-in by following the hand";
    ASSERT_TRUE(RunUntil([&] { return onboarding->OnboardingQuestIndex() == 1; }, 1200))
        << "the complete goal was not claimed";
    EXPECT_TRUE(onboarding->Quests()[0].IsClaimed);
    EXPECT_GE(gm->Model->MoorvaleCash(), cashBefore + onboarding->Quests()[0].QuestRecord.Coin)
        << "the goal's cash reached the wallet";
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("OnboardingQuestIndex1", -1), 1);
    RunFrames(60);
    EXPECT_TRUE(card->IsShown());
    EXPECT_EQ(card->Record(), &onboarding->Quests()[1]);
    // The cleaning goal points at a room that needs cleaning, or nowhere while none does.
    for (auto* target : onboarding->GetPanTargetTransform())
        EXPECT_TRUE(gm->FindRoomNeedCleaning() && target == gm->FindRoomNeedCleaning()->View()->transform());

    // The room the hand points at once the room is clean, bought by standing on its spot: the room
    // goal counts ahead.
    ASSERT_TRUE(
        FollowHandUntil([] { return Platform::PlayerPrefs::GetInt("IsPurchasedHotel1Room1", 0) == 1; }, 8000))
        << "following the hand bought no room";
    RunFrames(2);
    EXPECT_EQ(onboarding->Quests()[2].QuestProgress, 1) << "buying a room counts toward the room goal";
}

}  // namespace
