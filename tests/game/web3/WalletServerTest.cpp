// The wallet manager against the embedded backend: the fetch, quest reports credited by their rule
// and checked by the server, claims paid once however many race, forged reports refused, referral
// codes between two accounts, and the wallet e-mail confirmed by following its mail's link.
#include "tests/game/web3/WalletServerSupport.h"

using namespace WalletTest;
using namespace ApiTest;
using namespace Game::Account;
using Brisko::Analytics::FirebaseManager;
using Brisko::PlayFabAPI::APIManager;
using Game::Web3::ReferralOutcome;
using Game::Web3::SEIWalletData;
using Game::Web3::SEIWalletManager;
using Orl::Config::QuestProp;
using json = nlohmann::json;

// The first half has a callback that throws after being answered; a manager that took the
// exception for a failed fetch would call it again with false, and the count would be 2.
TEST_F(WalletServerTest, TheFetchAnswersExactlyOnceAndTheFeatureSwitchedOffSendsNothing) {
    int answers = 0;
    auto throwing = wallet->RequestWallet(
        [&answers](bool ok, const void*) {
            ++answers;
            EXPECT_TRUE(ok);
            throw std::runtime_error("the caller's own work fails");
        },
        false);
    Await(throwing);
    EXPECT_EQ(answers, 1) << "a failing callback does not hear a second answer";
    ASSERT_TRUE(wallet->Data().has_value());
    EXPECT_FALSE(wallet->Data()->Quest->List.empty());

    // The record fetched above would hide the result of the second half, so a new manager without
    // one takes over.
    SEIWalletManager::ResetForTests();
    wallet = Platform::GameObject::Create("Wallet2")->AddComponent<SEIWalletManager>();
    SwitchWeb3(false);
    answers = 0;
    // Starts true, so the false expected below can only come from the callback.
    bool fetched = true;
    auto off = wallet->RequestWallet(
        [&](bool ok, const void*) {
            ++answers;
            fetched = ok;
        },
        true);
    Await(off);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(fetched);
    EXPECT_FALSE(wallet->Data().has_value()) << "nothing was fetched";
    // The request above passed true where the first passed false; whichever is passed, no blocking
    // panel may be left behind when the feature is off.
    EXPECT_FALSE(Dask::UI::UIInputBlockingPanel::IsShowing());
    wallet->CheckEmailLinked(0);
    Settle();
    EXPECT_FALSE(wallet->IsInitialized());
}

// Each case puts the local quest at a start and target, reports, and reads the local progress at
// once, with no frame between. The server's view is compared only after all the cases, because its
// rules differ from the device's.
TEST_F(WalletServerTest, ReportsCreditByTheirRuleAndOnlyAChangeIsSent) {
    Check();
    // World 1 at level 3 in the save the server has.
    SyncSave({{"HotelLvl1", 3}});
    // start and target are written to the local record before the report; expected is the local
    // progress right after it.
    struct Case {
        const char* what;
        int id, start, target;
        QuestProp prop;
        std::vector<int> parameters;
        int expected;
    };
    // Capping differs by quest: a world report of 5 against a target of 3 ends at 3, while a daily
    // report of 4 against the same target stays 4.
    const std::vector<Case> cases = {
        {"play time counts up to the target", kPlayTime, 14, 15, QuestProp::PlayTime_X_Minutes, {}, 15},
        {"and stays there", kPlayTime, 15, 15, QuestProp::PlayTime_X_Minutes, {}, 15},
        {"a world's prestige level is copied up to the target",
         kWorld1,
         0,
         3,
         QuestProp::FullyUpgradeWorld_1,
         {5},
         3},
        {"daily quests claimed are copied as they are",
         kCompleteDailyQuest,
         0,
         3,
         QuestProp::CompleteDailyQuest,
         {4},
         4},
        {"a social report of 1 completes only a target of 1",
         kTelegram,
         0,
         2,
         QuestProp::JoinTelegramGroup,
         {1},
         0},
        {"reach target", kTelegram, 0, 1, QuestProp::JoinTelegramGroup, {1}, 1},
        {"the server counts invites", kInviteFriend, 0, 3, QuestProp::InviteFriend, {3}, 0},
    };
    for (const auto& c : cases) {
        // Overwrites what an earlier case left, which matters for the ids used twice, kPlayTime
        // and kTelegram.
        SetLocal(c.id, c.start, c.target);
        wallet->UpdateQuestProgress(c.prop, c.parameters);
        ASSERT_NE(Local(c.id), nullptr) << c.what;
        EXPECT_EQ(Local(c.id)->Progress, c.expected) << c.what;
    }
    // The reports travel in the background, so frames must pass before the server's record is
    // read.
    Settle();
    // What reached the server went through its own rules.
    EXPECT_EQ(Served(kWorld1)["Progress"], 3) << "the level of the synced save, not the report of 5";
    EXPECT_EQ(Served(kCompleteDailyQuest)["Progress"], 4);
    EXPECT_EQ(Served(kTelegram)["Progress"], 1);
    EXPECT_EQ(Served(kPlayTime)["Progress"], 1) << "one minute of play at most, whatever the device says";
}

// A claim is judged on the server's own progress, so the forged part must leave nothing behind,
// and the racing part must start from progress the server has really stored.
TEST_F(WalletServerTest, AForgedReportIsRefusedAndFiftyRacingClaimsPayOnce) {
    Check();
    // Forged: the device claims a linked e-mail and fifteen minutes of play it never had.
    auto forged = APIManager::CallFunction<Orl::PlayFabAPI::SEIQuestCompleteResponse>(
        Orl::PlayFabAPI::SEIQuestCompleteRequest({{kLinkEmail, 1, true}, {kPlayTime, 15, true}}));
    // Sent straight through APIManager, past the wallet's own rules. The response lists the quests
    // completed by the claim, so an empty list means that neither was accepted.
    auto refused = Await(forged);
    EXPECT_TRUE(refused.TotalQuestComplete.empty());
    EXPECT_EQ(Served(kLinkEmail)["Progress"], 0);
    EXPECT_EQ(Served(kLinkEmail)["Claimed"], false);
    EXPECT_EQ(Served(kPlayTime)["Claimed"], false);

    wallet->UpdateQuestProgress(QuestProp::CompleteDailyQuest, {3});
    // Waiting for the server to hold 3 of 3 keeps the report out of the race: from here on the
    // claims compete only with one another.
    ASSERT_TRUE(Until([&] { return Served(kCompleteDailyQuest)["Progress"] == 3; }));
    ASSERT_TRUE(wallet->AnyQuestClaimable());
    const int gems = gm->Model->Gem;
    std::vector<Platform::Async::Task<void>> claims;
    // All fifty tasks are started before the first is awaited; awaiting each in turn would test
    // repeated claims but not overlapping ones.
    for (int i = 0; i < 50; ++i) claims.push_back(wallet->ClaimQuest({{kCompleteDailyQuest, 3, true}}));
    for (auto& c : claims) Await(c, 60000);
    EXPECT_EQ(gm->Model->Gem, gems + 2) << "the quest's 2 gems, once";
    EXPECT_EQ(Served(kCompleteDailyQuest)["Claimed"], true);
    ASSERT_NE(Local(kCompleteDailyQuest), nullptr);
    EXPECT_TRUE(Local(kCompleteDailyQuest)->Claimed) << "the server's record was stored";
    EXPECT_FALSE(Dask::UI::UIInputBlockingPanel::IsShowing());
}

// The friend signs in on the server object directly, which leaves the client's session with the
// wallet's player.
TEST_F(WalletServerTest, AReferralCodeOfAnotherAccountIsConfirmedOnceAndTheFriendSeesIt) {
    auto other = server->LoginWithCustomId("the-friend", true, {});
    ASSERT_TRUE(other.Ok());
    const std::string friendId = other.Value->PlayFabId;
    Check();

    // One's own code goes first. After a confirmation any further code might be refused for being
    // the second, and this refusal would no longer prove its own rule.
    auto mine = wallet->ConfirmReferral(APIManager::CurrentPlayFabId());
    EXPECT_EQ(Await(mine), ReferralOutcome::Refused) << "one's own code";
    auto good = wallet->ConfirmReferral(friendId);
    EXPECT_EQ(Await(good), ReferralOutcome::Confirmed);
    EXPECT_EQ(wallet->Data()->Referrer, friendId);
    auto again = wallet->ConfirmReferral(friendId);
    EXPECT_EQ(Await(again), ReferralOutcome::Refused);
    // One box for one's own code and one for the repeat; the confirmed code adds none.
    EXPECT_EQ(boxes.size(), 2u) << "each refusal says why";

    // Uses the friend's ticket, so this is the friend's record, and the single referee also shows
    // that the refused repeat was not counted.
    auto theirs = server->ExecuteFunction(other.Value->SessionTicket, "SEIInternalWalletInfo", json::object(),
                                          Server::Backend::FunctionRoad::Cloud);
    ASSERT_TRUE(theirs.Ok());
    const auto& referees = (*theirs.Value)["SEIWalletData"]["Referees"];
    ASSERT_EQ(referees.size(), 1u);
    EXPECT_EQ(referees[0]["ID"], APIManager::CurrentPlayFabId());
}

// Goes through the steps of LinkWalletEmail by hand, because the state between adding the login
// and following the link has to be looked at.
TEST_F(WalletServerTest, TheWalletEmailIsLinkedOnceItsMailsLinkIsFollowed) {
    auto* backend = APIManager::Backend();
    bool added = false;
    backend->AddOrUpdateContactEmail(
        "player@example.com", [&](const auto&) { added = true; }, [](const auto&) {});
    ASSERT_TRUE(Until([&] { return added; }));
    bool login = false;
    backend->AddUsernamePassword(
        APIManager::CurrentPlayFabId(), "player@example.com", "Secret123", [&](const auto&) { login = true; },
        [](const auto&) {});
    ASSERT_TRUE(Until([&] { return login; }));
    Check();
    EXPECT_FALSE(wallet->IsWalletLinkedEmail()) << "pending until the mail's link is followed";
    // The reporter does not run while the address is unconfirmed; the checks after the link is
    // followed start it.
    EXPECT_FALSE(wallet->ReporterRunning());

    ASSERT_TRUE(server->FollowMailLink(NewestMailLink(), std::nullopt).Ok());
    // The link is followed on the server, so the wallet learns of it by fetching again.
    ASSERT_TRUE(Fetch());
    EXPECT_TRUE(wallet->IsWalletLinkedEmail());
    EXPECT_TRUE(wallet->IsContactEmailConfirmed());
    EXPECT_EQ(Local(kLinkEmail)->Progress, 1) << "credited by the server, from the account";

    // Every level load checks again; one reporter serves them all.
    for (int i = 0; i < 3; ++i) wallet->CheckEmailLinked(0);
    Settle();
    EXPECT_TRUE(wallet->ReporterRunning());
}

// The server works out world progress from the save it holds. A report can prompt that calculation
// but its number carries no weight, either too high (3 reported, 1 served) or too low (0 reported,
// 3 served).
TEST_F(WalletServerTest, WorldUpgradesAreCreditedFromTheSyncedSaveAndNotFromTheReport) {
    Check();
    // Calls the server function directly, so the wallet's own capping and crediting cannot hide
    // what the server decides.
    auto report = [&](int id, int progress, bool claim) {
        return Await(APIManager::CallFunction<Orl::PlayFabAPI::SEIQuestCompleteResponse>(
            Orl::PlayFabAPI::SEIQuestCompleteRequest({{id, progress, claim}})));
    };
    // Nothing synced: a forged report of a fully upgraded world 2 is worth the first level only.
    auto forged = report(kWorld2, 3, true);
    EXPECT_TRUE(forged.TotalQuestComplete.empty());
    EXPECT_EQ(Served(kWorld2)["Progress"], 1);
    EXPECT_EQ(Served(kWorld2)["Claimed"], false);

    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> save;
        int reported, served;
    };
    // The cases share one quest, and the served values climb 1, 2, 3, so the last leaves it ready
    // to be claimed. In that case level 1 plus four levels for the reset is 5, past the target of
    // 3, and 3 is served.
    const std::vector<Case> cases = {
        {"junk resets count as none", {{"HotelLvl2", 1}, {"PrestigeResetTimes2", -7}}, 3, 1},
        {"level 2 of world 2, whatever the report", {{"HotelLvl2", 2}}, 3, 2},
        {"one prestige reset adds the world's four levels",
         {{"HotelLvl2", 1}, {"PrestigeResetTimes2", 1}},
         0,
         3},
    };
    for (const auto& c : cases) {
        // The save goes up before the report, since the report is judged against the save the
        // server has at that moment.
        SyncSave(c.save);
        report(kWorld2, c.reported, false);
        EXPECT_EQ(Served(kWorld2)["Progress"], c.served) << c.what;
    }
    // Reports 0 and still succeeds: the claim rests on the 3 already served.
    auto claimed = report(kWorld2, 0, true);
    EXPECT_EQ(claimed.TotalQuestComplete, std::vector<int>{kWorld2}) << "claimed once the save shows it";
}
