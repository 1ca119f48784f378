// The wallet manager against the embedded backend: the fetch, quest reports credited by their rule
// and checked by the server, claims paid once however many race, forged reports refused, referral
// codes between two accounts, and the wallet e-mail confirmed by following its mail's link.
#include <gtest/gtest.h>

#include <fstream>

#include "game/account/PlayerDataManager.h"
#include "game/core/config/ConfigManager.h"
#include "game/core/config/FirebaseManager.h"
#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/web3/SEIWalletManager.h"
#include "kit/backend/APIManager.h"
#include "kit/ui/UIInputBlockingPanel.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/text/Localization.h"
#include "tests/game/SeamFakes.h"
#include "tests/game/account/PlayerDataManagerSupport.h"
#include "tests/game/core/config/ScriptedRemoteConfig.h"
#include "tests/kit/backend/ApiTestSupport.h"
#include "tests/kit/playerdata/LocalPlayerDataTestSupport.h"
#include "tests/kit/ui/GamePopupRoot.h"
#include "tests/kit/ui/RecordingDialogs.h"

using namespace ApiTest;
using namespace Game::Account;
using Brisko::Analytics::FirebaseManager;
using Brisko::PlayFabAPI::APIManager;
using Game::Web3::ReferralOutcome;
using Game::Web3::SEIWalletData;
using Game::Web3::SEIWalletManager;
using Orl::Config::QuestProp;
using json = nlohmann::json;

namespace {

// Quest ids of the shipped table and the server's catalogue.
constexpr int kLinkEmail = 7;
constexpr int kInviteFriend = 9;
constexpr int kCompleteDailyQuest = 13;  // target 3, 2 gems
constexpr int kPlayTime = 14;            // target 15
constexpr int kWorld1 = 15;              // target 3
constexpr int kTelegram = 1;             // target 1

class WalletServerTest : public ApiFixture, public StoreTest::StoreFixture {
protected:
    void SetUp() override {
        ApiFixture::SetUp();
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        StoreTest::StoreFixture::Reset();
        Dask::UI::UIManager::ResetForTests();
        dialogs = TestDoubles::RecordAlerts(alerts);
        dialogs->onMessageBox = [this](Dask::UI::MessageBoxRequest r) { boxes.push_back(r.Body); };
        PlayerDataManager::ResetForTests();
        SEIWalletManager::ResetForTests();
        ASSERT_TRUE(Platform::Localization::LoadFromContent());
        Platform::Localization::SetLanguage("en");
        Orl::Config::ConfigManager::Init();
        TestDoubles::MakeGamePopupRoot();
        SwitchWeb3(true);

        Platform::PlayerPrefs::SetString("model", "{\"Cash\":100,\"Hotel\":1}");
        gm = std::make_unique<Game::GameManager>(config);
        Orl::OrlUtil::Level.Set(SeamFakes::Level([this] { return gm.get(); }));

        manager = AccountTest::CreatePlayerDataManager();
        Await(manager->Setup());
        ASSERT_EQ(Await(manager->LoginWithCustomId("wallet-player")), LoginStatus::Success);
        wallet = Platform::GameObject::Create("Wallet")->AddComponent<SEIWalletManager>();
        Frames(2);
    }
    void TearDown() override {
        AccountTest::StopPlayerData([](int n) { Frames(n); });
        SEIWalletManager::ResetForTests();
        Dask::UI::UIInputBlockingPanel::Hide();
        FirebaseManager::Instance().ResetForTests();
        Platform::Localization::ResetForTests();
        gm.reset();
        ApiFixture::TearDown();
    }
    static void SwitchWeb3(bool on) {
        FirebaseManager::Instance().ResetForTests();
        auto remote = std::make_shared<TestSupport::ScriptedRemoteConfig>();
        remote->remote = {{"enable_web3", on}};
        FirebaseManager::Instance().SetService(remote);
        FirebaseManager::Instance().Init();
    }
    bool Fetch() {
        bool ok = false;
        auto task = wallet->RequestWallet([&ok](bool fetched, const void*) { ok = fetched; }, false);
        Await(task);
        return ok;
    }
    // The start-of-play check, run to its end.
    void Check() {
        wallet->CheckEmailLinked(0);
        ASSERT_TRUE(Until([&] { return wallet->IsInitialized(); }));
    }
    const Game::Web3::SEIWalletQuestViewData* Local(int id) const {
        if (!wallet->Data() || !wallet->Data()->Quest) return nullptr;
        for (const auto& q : wallet->Data()->Quest->List)
            if (q.ID == id) return &q;
        return nullptr;
    }
    // The server's own record of one quest.
    json Served(int id) {
        auto out = server->ExecuteFunction(APIManager::SessionTicket(), "SEIInternalWalletInfo",
                                           json::object(), Server::Backend::FunctionRoad::Cloud);
        if (!out.Ok()) return json::object();
        for (const auto& e : (*out.Value)["SEIWalletData"]["Quest"]["List"])
            if (e["ID"] == id) return e;
        return json::object();
    }
    // Puts a quest of the local record at that progress, as a stale fetch would have left it.
    void SetLocal(int id, int progress, int target) {
        auto record = *wallet->Data();
        for (auto& q : record.Quest->List)
            if (q.ID == id) {
                q.Progress = progress;
                q.Target = target;
            }
        wallet->UpdateWalletData(record);
    }
    template <class F>
    bool Until(F done, int frames = 3000) {
        for (int i = 0; i < frames && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    void Settle() {
        Until([] { return false; }, 30);
    }

    Game::Config::GameConfig config;
    std::unique_ptr<Game::GameManager> gm;
    PlayerDataManager* manager = nullptr;
    SEIWalletManager* wallet = nullptr;
    std::shared_ptr<TestDoubles::RecordingDialogs> dialogs;
    std::vector<std::string> alerts;
    std::vector<std::string> boxes;
};

}  // namespace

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

    SEIWalletManager::ResetForTests();
    wallet = Platform::GameObject::Create("Wallet2")->AddComponent<SEIWalletManager>();
    SwitchWeb3(false);
    answers = 0;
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
    EXPECT_FALSE(Dask::UI::UIInputBlockingPanel::IsShowing());
    wallet->CheckEmailLinked(0);
    Settle();
    EXPECT_FALSE(wallet->IsInitialized());
}

TEST_F(WalletServerTest, ReportsCreditByTheirRuleAndOnlyAChangeIsSent) {
    Check();
    struct Case {
        const char* what;
        int id, start, target;
        QuestProp prop;
        std::vector<int> parameters;
        int expected;
    };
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
        SetLocal(c.id, c.start, c.target);
        wallet->UpdateQuestProgress(c.prop, c.parameters);
        ASSERT_NE(Local(c.id), nullptr) << c.what;
        EXPECT_EQ(Local(c.id)->Progress, c.expected) << c.what;
    }
    Settle();
    // What reached the server went through its own rules.
    EXPECT_EQ(Served(kWorld1)["Progress"], 3);
    EXPECT_EQ(Served(kCompleteDailyQuest)["Progress"], 4);
    EXPECT_EQ(Served(kTelegram)["Progress"], 1);
    EXPECT_EQ(Served(kPlayTime)["Progress"], 1) << "one minute of play at most, whatever the device says";
}

TEST_F(WalletServerTest, AForgedReportIsRefusedAndFiftyRacingClaimsPayOnce) {
    Check();
    // Forged: the device claims a linked e-mail and fifteen minutes of play it never had.
    auto forged = APIManager::CallFunction<Orl::PlayFabAPI::SEIQuestCompleteResponse>(
        Orl::PlayFabAPI::SEIQuestCompleteRequest({{kLinkEmail, 1, true}, {kPlayTime, 15, true}}));
    auto refused = Await(forged);
    EXPECT_TRUE(refused.TotalQuestComplete.empty());
    EXPECT_EQ(Served(kLinkEmail)["Progress"], 0);
    EXPECT_EQ(Served(kLinkEmail)["Claimed"], false);
    EXPECT_EQ(Served(kPlayTime)["Claimed"], false);

    wallet->UpdateQuestProgress(QuestProp::CompleteDailyQuest, {3});
    ASSERT_TRUE(Until([&] { return Served(kCompleteDailyQuest)["Progress"] == 3; }));
    ASSERT_TRUE(wallet->AnyQuestClaimable());
    const int gems = gm->Model->Gem;
    std::vector<Platform::Async::Task<void>> claims;
    for (int i = 0; i < 50; ++i) claims.push_back(wallet->ClaimQuest({{kCompleteDailyQuest, 3, true}}));
    for (auto& c : claims) Await(c, 60000);
    EXPECT_EQ(gm->Model->Gem, gems + 2) << "the quest's 2 gems, once";
    EXPECT_EQ(Served(kCompleteDailyQuest)["Claimed"], true);
    ASSERT_NE(Local(kCompleteDailyQuest), nullptr);
    EXPECT_TRUE(Local(kCompleteDailyQuest)->Claimed) << "the server's record was stored";
    EXPECT_FALSE(Dask::UI::UIInputBlockingPanel::IsShowing());
}

TEST_F(WalletServerTest, AReferralCodeOfAnotherAccountIsConfirmedOnceAndTheFriendSeesIt) {
    auto other = server->LoginWithCustomId("the-friend", true, {});
    ASSERT_TRUE(other.Ok());
    const std::string friendId = other.Value->PlayFabId;
    Check();

    auto mine = wallet->ConfirmReferral(APIManager::CurrentPlayFabId());
    EXPECT_EQ(Await(mine), ReferralOutcome::Refused) << "one's own code";
    auto good = wallet->ConfirmReferral(friendId);
    EXPECT_EQ(Await(good), ReferralOutcome::Confirmed);
    EXPECT_EQ(wallet->Data()->Referrer, friendId);
    auto again = wallet->ConfirmReferral(friendId);
    EXPECT_EQ(Await(again), ReferralOutcome::Refused);
    EXPECT_EQ(boxes.size(), 2u) << "each refusal says why";

    auto theirs = server->ExecuteFunction(other.Value->SessionTicket, "SEIInternalWalletInfo", json::object(),
                                          Server::Backend::FunctionRoad::Cloud);
    ASSERT_TRUE(theirs.Ok());
    const auto& referees = (*theirs.Value)["SEIWalletData"]["Referees"];
    ASSERT_EQ(referees.size(), 1u);
    EXPECT_EQ(referees[0]["ID"], APIManager::CurrentPlayFabId());
}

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
    EXPECT_FALSE(wallet->ReporterRunning());

    std::string link;
    for (const auto& mail : server->Outbox())
        if (auto at = mail.Body.find("https://"); at != std::string::npos)
            link = mail.Body.substr(at, mail.Body.find('\n', at) - at);
    ASSERT_TRUE(server->FollowMailLink(link, std::nullopt).Ok());
    ASSERT_TRUE(Fetch());
    EXPECT_TRUE(wallet->IsWalletLinkedEmail());
    EXPECT_TRUE(wallet->IsContactEmailConfirmed());
    EXPECT_EQ(Local(kLinkEmail)->Progress, 1) << "credited by the server, from the account";

    // Every level load checks again; one reporter serves them all.
    for (int i = 0; i < 3; ++i) wallet->CheckEmailLinked(0);
    Settle();
    EXPECT_TRUE(wallet->ReporterRunning());
}
