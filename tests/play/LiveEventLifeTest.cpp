// A live event's whole life for one player, with the backend's clock and the device clock under the
// test's hand: the polling loop finds the event, play adds chemicals that turn into poison, caught
// bugs are reported to the server and ranked on the event's board against another player, event
// levels are claimed on both tracks, the end pays the prize of the player's place once, and a
// newer event starts the player afresh with the event offer's window.
#include <gtest/gtest.h>

#include "tests/play/LiveEventSupport.h"

namespace {

using namespace LiveEventTest;
using LiveEventLife = EventFixture;

TEST_F(LiveEventLife, AnEventFromItsFirstPassToItsPrizeAndTheNextEvent) {
    std::vector<bool> passes;
    manager->ON_UPDATE_LIVEOPS() += [&passes](bool on) { passes.push_back(on); };
    std::vector<int> ranks;
    manager->ON_LEADERBOARD_UPDATED() += [&ranks](int r) { ranks.push_back(r); };
    manager->Initialize().Forget();
    Seconds(3);
    ASSERT_EQ(passes, std::vector<bool>{true});
    ASSERT_TRUE(manager->IsLiveOpsAvailable());
    ASSERT_NE(manager->CurLiveOpsRecord(), nullptr);
    EXPECT_EQ(manager->CurLiveOpsRecord()->Id, 4);
    EXPECT_EQ(manager->LiveOpsAssets().LiveOpsCatchingObjectModel, "Prefab/LiveOps/Bug_Xmas");
    EXPECT_NEAR(manager->GetLiveOpsRemainingSeconds(), 48 * 3600, 5);
    EXPECT_TRUE(manager->HasShownPopup()) << "the start popups ran (none are shown without a screen)";
    Seconds(25);
    EXPECT_EQ(passes.size(), 2u) << "a pass every 20 s";

    // Chemicals: 19 + 5 make a poison and leave 4.
    auto* model = gm->Model;
    EXPECT_EQ(model->LoadPoisonCount(), 1) << "every player starts an event with one poison";
    manager->OnEventAddChemicals(19);
    EXPECT_EQ(model->LoadChemicalCount(), 19);
    manager->OnEventAddChemicals(5);
    EXPECT_EQ(model->LoadChemicalCount(), 4);
    EXPECT_EQ(model->LoadPoisonCount(), 2);

    // Two catches, reported to the server; the rival has three points on the same board.
    RivalCatches(3);
    manager->FireBugCaptured();
    Seconds(4);
    manager->FireBugCaptured();
    Seconds(4);
    EXPECT_EQ(manager->CleanPoint(), 2);
    EXPECT_EQ(model->LoadPoisonCount(), 0);
    ASSERT_EQ(manager->LstLeaderboardNames().size(), 1u);
    const auto row = manager->LstLeaderboardNames().back();
    EXPECT_EQ(row.LiveOpsId, 4);
    EXPECT_EQ(row.TableName, "LiveOpsLeaderboard_4_0");
    EXPECT_EQ(row.TableId, 2) << "the rival got number 1";
    EXPECT_EQ(row.Rank, 1) << "second behind the rival";
    ASSERT_FALSE(ranks.empty());
    EXPECT_EQ(ranks.back(), 1);
    auto board = server->GetLeaderboard(backend->SessionTicket(), "LiveOpsLeaderboard_4_0", 0, 10);
    ASSERT_TRUE(board.Ok());
    ASSERT_EQ(board.Value->size(), 2u);
    EXPECT_EQ((*board.Value)[1].PlayFabId, backend->CurrentPlayerId());
    EXPECT_EQ((*board.Value)[1].StatValue, 2) << "the server counted both catches";

    // Level 0 is reached at once; claims on both tracks, each once.
    EXPECT_EQ(manager->GetCurrentLevel(), 0);
    manager->SaveRewardsClaimed(0);
    manager->SaveRewardsClaimed(0);
    EXPECT_EQ(manager->LstRewardsClaimed(), std::vector<int>{0});
    manager->SavePremiumPurchased(true);
    manager->SaveRewardsPremiumClaimed(0);
    EXPECT_EQ(model->LoadLiveOpsRewardPremiumClaimed(), "0");
    EXPECT_TRUE(model->LoadLiveOpsPremiumPurchased());

    // The end: the next pass finds the event over and the server pays second place once.
    const int gems = model->Gem, clovers = model->Clover;
    offsetMs += 48 * kHourMs;
    // Two days on, the session the test began with has expired: sign in again.
    backend->LoginWithCustomId(
        "life", true, {}, [](const auto&) {}, [](const auto&) {});
    Frames(2);
    ASSERT_TRUE(backend->IsClientLoggedIn());
    passes.clear();
    Seconds(45);
    ASSERT_FALSE(passes.empty());
    EXPECT_FALSE(manager->IsLiveOpsAvailable());
    ASSERT_EQ(manager->LstLeaderboardNames().size(), 1u);
    EXPECT_TRUE(manager->LstLeaderboardNames().back().HasClaimed);
    EXPECT_EQ(model->Gem, gems + 300);
    EXPECT_EQ(model->Clover, clovers + 30);
    Seconds(45);
    EXPECT_EQ(model->Gem, gems + 300) << "paid once, however many passes run";

    // A newer event: everything of the last one is cleared and one poison is given again.
    events.push_back(Row(5, kStartMs + 49 * kHourMs, kStartMs + 100 * kHourMs));
    server->SetTitleData("LiveOpsConfig", events.dump());
    offsetMs += 2 * kHourMs;
    Seconds(25);
    ASSERT_TRUE(manager->IsLiveOpsAvailable());
    EXPECT_EQ(manager->CurLiveOpsRecord()->Id, 5);
    EXPECT_EQ(manager->CleanPoint(), 0);
    EXPECT_EQ(model->LoadPoisonCount(), 1);
    EXPECT_EQ(model->LoadChemicalCount(), 0);
    EXPECT_TRUE(manager->LstRewardsClaimed().empty());
    EXPECT_FALSE(manager->PurchasedPremium());
    EXPECT_EQ(manager->LstLeaderboardNames().size(), 1u) << "the next row comes with the first catch";

    // The event offer's first window opened when the newer event was found; its end schedules the
    // second a day later, and the end of the second leaves the next at the event's end.
    const int64_t opened = model->LoadLiveOpsOfferShowStart();
    EXPECT_NEAR(static_cast<double>(opened), static_cast<double>(manager->ServerTime()), 30);
    EXPECT_FALSE(manager->IsShowOfferTime() && manager->GetLiveOpsOfferRemainTime() <= 0);
    offsetMs += 8 * kHourMs;
    Seconds(25);
    EXPECT_LE(manager->GetLiveOpsOfferRemainTime(), 0);
    manager->ResetOffer();
    EXPECT_EQ(manager->ShowOfferCount(), 1);
    EXPECT_EQ(model->LoadLiveOpsOfferShowStart(), manager->ServerTime() + 86400);
    EXPECT_FALSE(manager->IsShowOfferTime());
    offsetMs += 33 * kHourMs;
    Seconds(25);
    EXPECT_TRUE(manager->IsShowOfferTime());
    EXPECT_LE(manager->GetLiveOpsOfferRemainTime(), 0);
    manager->ResetOffer();
    EXPECT_EQ(manager->ShowOfferCount(), 2);
    EXPECT_EQ(model->LoadLiveOpsOfferShowStart(), manager->CurLiveOpsRecord()->EndTime);
    manager->ResetOffer();
    EXPECT_EQ(manager->ShowOfferCount(), 2) << "no third window in an event";
}

TEST_F(LiveEventLife, ANewPlayerInWorldOneMeetsNoEventUntilTheUnlockProgress) {
    gm.reset();
    Platform::PlayerPrefs::SetString("model", "{\"Cash\":100,\"Hotel\":1}");
    gm = std::make_unique<Game::GameManager>(config);
    std::vector<bool> passes;
    manager->ON_UPDATE_LIVEOPS() += [&passes](bool on) { passes.push_back(on); };
    manager->Initialize().Forget();
    Seconds(3);
    EXPECT_EQ(passes, std::vector<bool>{false});
    EXPECT_FALSE(manager->HasShownPopup());
    manager->OnEventAddChemicals(40);
    EXPECT_EQ(gm->Model->LoadChemicalCount(), 0) << "outside an event nothing is counted";
    gm->Model->SaveProgress(63);
    Seconds(25);
    EXPECT_EQ(passes.back(), true);
}

TEST_F(LiveEventLife, EndlessOfferWindowsFollowTheTimeLeftInTheEvent) {
    struct Case {
        int hoursLeft;
        std::vector<int> endsInHours;
    };
    const Case cases[] = {
        {30, {24}}, {100, {24, 96}}, {10, {10}}, {700, {24, 96, 168, 240, 312, 384, 456, 528, 600, 672}}};
    const int64_t t = 1'800'000'000;
    for (const auto& c : cases) {
        manager->_endlessOfferEnd.clear();
        Game::LiveOps::LiveOpsPlayFabRecord row;
        row.Id = 4;
        row.StartTime = t - 3600;
        row.EndTime = t + int64_t(c.hoursLeft) * 3600;
        manager->SetCurrentEvent(row);
        manager->SetServerTime(t);
        manager->SaveEndlessOfferEndTime();
        std::vector<int64_t> expected;
        for (int h : c.endsInHours) expected.push_back(t + int64_t(h) * 3600);
        EXPECT_EQ(manager->EndlessOfferEnd(), expected) << c.hoursLeft << " h left";
        EXPECT_EQ(gm->Model->LoadEndlessOfferEndTime(), expected);
        manager->SaveEndlessOfferEndTime();
        EXPECT_EQ(manager->EndlessOfferEnd(), expected) << "scheduled once per event";
    }
}

}  // namespace
