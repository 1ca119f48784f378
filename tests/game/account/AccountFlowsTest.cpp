// What the sign-in and account popups do, without the popups: the sign-in button's lock-out and
// outcomes, the account section, the conflict's cloud values and choices, and the deletion, which
// wipes nothing on the device until the server has confirmed it.
#include <gtest/gtest.h>

#include "game/account/AccountDeletion.h"
#include "game/account/ConflictAccountChoice.h"
#include "game/account/GoogleSignInUtils.h"
#include "game/account/PlayerDataManager.h"
#include "game/account/SignInFlow.h"
#include "game/states/GamePlayState.h"
#include "kit/playerdata/LocalPlayerData.h"
#include "kit/playerdata/SyncManchine.h"
#include "kit/ui/UIManager.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"
#include "tests/game/account/PlayerDataManagerSupport.h"
#include "tests/kit/backend/ApiTestSupport.h"
#include "tests/kit/playerdata/LocalPlayerDataTestSupport.h"
#include "tests/kit/ui/RecordingDialogs.h"

using namespace ApiTest;
using namespace Game::Account;
using namespace Platform::Backend;
using namespace Server::Backend;
using Brisko::LocalPlayerData::LocalPlayerData;
using Brisko::LocalPlayerData::LoginType;
using Brisko::LocalPlayerData::SyncManchine;
using Platform::PlayerPrefs;
using Platform::Async::Task;
using json = nlohmann::json;

namespace {

// What a popup showed, for the flows to be checked against.
struct Screen {
    // Both buttons start on, as on a screen just opened. completes is not driven by View(); a test
    // counts it in the completion callback that it gives to the flow.
    bool login = true, facebook = true, blocker = false, closed = false;
    int completes = 0, thanks = 0, quits = 0;
    std::function<void()> thanksCallback;
    // The callbacks are matched by position, and the two button setters have the same type, so
    // swapping them would compile and mix up login and facebook. Each lambda captures this Screen,
    // which must therefore stay in place for as long as the flow uses the view.
    SignInView View() {
        return {[this](bool on) { login = on; },
                [this](bool on) { facebook = on; },
                [this] { blocker = true; },
                [this] { blocker = false; },
                [this] { closed = true; },
                [this](std::function<void()> callback) {
                    ++thanks;
                    // Calling back at once means that the quit is already counted when the flow's
                    // run ends.
                    callback();  // the player closes the thanks popup
                    return Task<void>::CompletedTask();
                },
                [this] { ++quits; }};
    }
};

class AccountFlowsTest : public ApiFixture, public StoreTest::StoreFixture {
protected:
    // The backend and an in-memory store come first, then the static state left by earlier tests
    // is cleared, and only then is the manager created and set up, so that it starts from empty
    // data.
    void SetUp() override {
        ApiFixture::SetUp();
        PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        StoreTest::StoreFixture::Reset();
        Dask::UI::UIManager::ResetForTests();
        TestDoubles::RecordAlerts(alerts);
        PlayerDataManager::ResetForTests();
        AccountDeletion::ResetForTests();
        Game::States::GamePlayState::gameManager.reset();
        manager = AccountTest::CreatePlayerDataManager();
        Await(manager->Setup());
    }
    void TearDown() override {
        // Stopping the player data may need frames to run, so it comes before the API fixture is
        // torn down.
        AccountTest::StopPlayerData([](int n) { Frames(n); });
        // The lock is static and a confirmed deletion leaves it raised; without this line the next
        // test would start with syncing locked.
        SyncManchine::LockSync = false;
        // Drops a provider that a test installed, which may refer to that test's local variables.
        Orl::GoogleSignInUtils::ResetForTests();
        ApiFixture::TearDown();
    }
    // Signs in and saves the entry Gold = "local", the marker by which the deletion test tells
    // whether the device was wiped. A failed ASSERT leaves only this helper, not the test that
    // called it.
    void SignInWithLocalData() {
        ASSERT_EQ(Await(manager->LoginWithCustomId("local-device")), LoginStatus::Success);
        manager->GeneralData->SetString("Gold", "local");
        Await(manager->GeneralData->HandleSaveFile());
        StoreTest::Pump();
    }
    // Differs from Screen::View in that the thanks callback is stored and not run, so a test can
    // look at the state between the wipe and the quit. The lambdas hold s by reference, so the
    // Screen must outlive the call.
    DeletionView View(Screen& s) {
        return {[this](const std::string& key) { alerts.push_back(key); },
                [&s] { s.blocker = true; },
                [&s] { s.blocker = false; },
                [&s] { s.closed = true; },
                [&s](std::function<void()> callback) {
                    ++s.thanks;
                    s.thanksCallback = std::move(callback);
                },
                [&s] { ++s.quits; }};
    }

    PlayerDataManager* manager = nullptr;
    std::vector<std::string> alerts;
};

}  // namespace

TEST_F(AccountFlowsTest, ASignInLocksItsButtonsAndEveryOutcomeGivesTheScreenBack) {
    // closed and buttonsBack are opposites in each row: success closes the popup and leaves the
    // buttons off, while the other outcomes keep it open and turn them on again. A deleted account
    // also shows the thanks popup, whose closing quits.
    struct Case {
        const char* name;
        std::function<Task<LoginStatus>()> login;
        LoginStatus expected;
        bool closed, buttonsBack;
        int completes, thanks, quits;
    } cases[] = {
        {"success", [] { return Task<LoginStatus>::FromResult(LoginStatus::Success); }, LoginStatus::Success,
         true, false, 1, 0, 0},
        {"error", [] { return Task<LoginStatus>::FromResult(LoginStatus::Error); }, LoginStatus::Error, false,
         true, 0, 0, 0},
        {"deleted account", [] { return Task<LoginStatus>::FromResult(LoginStatus::DeleteAccount); },
         LoginStatus::DeleteAccount, false, true, 0, 1, 1},
        {"sign-in throws", []() -> Task<LoginStatus> { throw std::runtime_error("boom"); },
         LoginStatus::Error, false, true, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Screen s;
        SignInFlow flow(s.View(), [&s] { ++s.completes; });
        flow.OnShowing();
        EXPECT_EQ(Await(flow.Run(c.login)), c.expected) << c.name;
        // The blocker has to go in the throwing case too, or the screen would stay covered with no
        // way to try again.
        EXPECT_FALSE(s.blocker) << c.name;
        EXPECT_EQ(s.closed, c.closed) << c.name;
        EXPECT_EQ(s.login, c.buttonsBack) << c.name;
        EXPECT_EQ(s.facebook, c.buttonsBack) << c.name;
        EXPECT_EQ(s.completes, c.completes) << c.name;
        EXPECT_EQ(s.thanks, c.thanks) << c.name;
        EXPECT_EQ(s.quits, c.quits) << c.name;
        EXPECT_FALSE(flow.IsRunning()) << c.name;
    }

    // A second tap while one sign-in runs starts nothing.
    Screen s;
    SignInFlow flow(s.View(), {});
    int calls = 0;
    bool release = false;
    auto slow = [&]() -> Task<LoginStatus> {
        ++calls;
        co_await Platform::Async::WaitUntil([&] { return release; });
        co_return LoginStatus::Error;
    };
    // Not awaited yet: Run works up to the wait inside slow before it returns, so the blocker and
    // the locked button can be checked right away.
    auto first = flow.Run(slow);
    EXPECT_TRUE(s.blocker);
    EXPECT_FALSE(s.login);
    // release is still false, so this await can end only because the second run returns Error
    // without entering slow.
    EXPECT_EQ(Await(flow.Run(slow)), LoginStatus::Error);
    release = true;
    // The coroutine refers to locals of this test, so it has to finish before they go out of
    // scope.
    Await(first);
    EXPECT_EQ(calls, 1);
}

TEST_F(AccountFlowsTest, AccountSectionGoogleButtonAndCustomIdPopup) {
    // Being signed in takes both a player id and a Google, Apple or Facebook login. A custom id,
    // an email or no type counts as not signed in, and the provider is then reported as None
    // whatever type was passed.
    struct Case {
        const char* id;
        LoginType type;
        bool signedIn;
    } cases[] = {{"", LoginType::Google, false},     {"p1", LoginType::Google, true},
                 {"p1", LoginType::Apple, true},     {"p1", LoginType::Facebook, true},
                 {"p1", LoginType::CustomId, false}, {"p1", LoginType::Email, false},
                 {"p1", LoginType::None, false}};
    for (const auto& c : cases) {
        auto s = SignInFlow::AccountSection(c.id, c.type);
        EXPECT_EQ(s.SignedIn, c.signedIn) << c.id << static_cast<int>(c.type);
        EXPECT_EQ(s.Provider, c.signedIn ? c.type : LoginType::None);
        EXPECT_TRUE(s.DeleteButtonOn);
    }
    EXPECT_EQ(SignInFlow::GoogleButtonFor("ja"), GoogleButtonPicture::JP);
    EXPECT_EQ(SignInFlow::GoogleButtonFor("ko"), GoogleButtonPicture::KR);
    EXPECT_EQ(SignInFlow::GoogleButtonFor("en"), GoogleButtonPicture::EN);
    // A language without a picture of its own falls back to the English one.
    EXPECT_EQ(SignInFlow::GoogleButtonFor("fr"), GoogleButtonPicture::EN);

    std::vector<std::string> steps;
    SignInFlow::OnAccountSignInComplete(
        false, [&] { steps.push_back("close"); }, [&] { steps.push_back("reload"); },
        [&](const std::string& t) { steps.push_back(t); });
    SignInFlow::OnAccountSignInComplete(
        true, [&] { steps.push_back("close"); }, [&] { steps.push_back("reload"); },
        [&](const std::string& t) { steps.push_back(t); });
    // The popup closes first in both runs; the flag then chooses between the success text (false)
    // and a reload (true).
    EXPECT_EQ(steps, (std::vector<std::string>{"close", "txtSuccess", "close", "reload"}));

    // The typed custom id: empty asks nothing of the backend.
    auto empty = SignInFlow::CustomIdLogin(*manager, "");
    // The result is read without awaiting, so the task must already be complete at this point.
    ASSERT_TRUE(empty.IsCompleted());
    EXPECT_EQ(empty.Result(), LoginStatus::Error);
    EXPECT_TRUE(LocalPlayerData::GetPlayFabId().empty());
}

TEST_F(AccountFlowsTest, ConflictShowsCloudValuesWithDefaultsAndSignsOutOfGoogleOnKeepingCurrent) {
    // A nullopt leaves the payload without the record, as for an account that has none; any text,
    // even a broken one, is stored as it is.
    auto withGeneral = [](std::optional<std::string> text) {
        LoginResult r;
        if (text) r.InfoResultPayload.UserReadOnlyData = UserDataMap{{"GeneralData", {*text, 0}}};
        return r;
    };
    // Hotel is 2, so the cash to show is Cash2, 7, and not Cash, 100.
    const json model = {{"Gem", 42}, {"Cash", 100}, {"Cash2", 7}, {"Hotel", 2}};
    // The model is stored as JSON text inside the Data field of its entry, so a reader has to
    // parse twice: the record, then the model.
    const json full = {{"Version", 3},
                       {"DataDict",
                        {{"model", {{"Data", model.dump()}, {"Type", 2}}},
                         {"SkillTreeLvl1", {{"Data", "5"}, {"Type", 0}}}}}};
    const json empty = {{"Version", 3}, {"DataDict", json::object()}};
    struct Case {
        const char* name;
        std::optional<std::string> text;
        int gem, cash, skill;
    } cases[] = {{"full record", full.dump(), 42, 7, 5},
                 {"no record", std::nullopt, 0, 0, 1},
                 {"no entries", empty.dump(), 0, 0, 1},
                 {"unreadable record", "{not json", 0, 0, 1}};
    // A missing, empty or unreadable record gives the same defaults, 0 gems, 0 cash and skill
    // level 1, and does not throw.
    for (const auto& c : cases) {
        const auto r = withGeneral(c.text);
        EXPECT_EQ(ConflictAccountChoice::GetGemFromLoginResult(r), c.gem) << c.name;
        EXPECT_EQ(ConflictAccountChoice::GetCashFromLoginResult(r), c.cash) << c.name;
        EXPECT_EQ(ConflictAccountChoice::GetSkillTreeLvlFromLoginResult(r), c.skill) << c.name;
    }

    // Records sign-outs only. It writes into the test's own vector, shared with the callbacks
    // below, so that the order between them can be checked.
    struct CountingProvider : Platform::Identity::IIdentityProvider {
        explicit CountingProvider(std::vector<std::string>& steps) : steps(steps) {}
        std::string Name() const override { return "Google"; }
        bool IsAvailable() const override { return false; }
        std::string UnavailableReason() const override { return {}; }
        Task<Platform::Identity::IdentityResult> SignIn(bool) override {
            return Task<Platform::Identity::IdentityResult>::FromResult({});
        }
        void Cancel() override {}
        void SignOut() override { steps.push_back("signout"); }
        std::vector<std::string>& steps;
    };
    std::vector<std::string> steps;
    Orl::GoogleSignInUtils::SetProvider(std::make_shared<CountingProvider>(steps));
    ConflictAccountChoice::Param p;
    p.LoginType = LoginType::Google;
    p.Callback = [&](bool cloud) { steps.push_back(cloud ? "cloud" : "current"); };
    ConflictAccountChoice::OnBtnSelectCurrentClick(p, [&] { steps.push_back("hide"); });
    ConflictAccountChoice::OnBtnSelectCloudClick(p, [&] { steps.push_back("hide"); });
    // Both choices hide the popup first. Keeping the current account signs out of Google before
    // the callback gets false; taking the cloud account passes true and leaves the Google sign-in
    // alone.
    EXPECT_EQ(steps, (std::vector<std::string>{"hide", "signout", "current", "hide", "cloud"}));
}

TEST_F(AccountFlowsTest, DeletionNeedsTheWordAndWipesNothingUntilTheServerConfirms) {
    SignInWithLocalData();
    const std::string id = LocalPlayerData::GetPlayFabId();

    // The word must match exactly: other case, a space on either side or an empty text is refused
    // before the blocker or a lock goes up.
    for (const char* word : {"delete", " DELETE", "DELETE ", "", "Delete"}) {
        alerts.clear();
        Screen s;
        EXPECT_EQ(Await(AccountDeletion::OnBtnDeleteClick(*manager, word, View(s))),
                  DeletionOutcome::WrongWord)
            << word;
        EXPECT_EQ(alerts, std::vector<std::string>{"txtTypeDelete"}) << word;
        EXPECT_FALSE(s.blocker || s.closed || manager->LockSave || SyncManchine::LockSync) << word;
    }

    // The network fails at each point of the call: the answer is an error, never comes, or is
    // spoiled on the way back.
    for (FaultKind kind : {FaultKind::Error, FaultKind::NoAnswer, FaultKind::Malformed}) {
        FaultRule rule;
        rule.Operation = "DeleteAccount";
        rule.Kind = kind;
        // The rule covers a single call, so it is used up before the next kind of fault and does
        // not reach the confirmed deletion at the end.
        rule.Remaining = 1;
        BackendServices::Backend()->Faults().Add(rule);
        alerts.clear();
        Screen s;
        // The wait limit is raised for the kind where no answer comes and the call has to give up
        // by itself.
        const auto outcome = Await(AccountDeletion::OnBtnDeleteClick(*manager, "DELETE", View(s)), 20000);
        EXPECT_EQ(outcome, DeletionOutcome::Failed) << static_cast<int>(kind);
        EXPECT_EQ(alerts, std::vector<std::string>{"txtDeleteFail"}) << static_cast<int>(kind);
        // A failure still closes the popup, but shows no thanks and does not quit.
        EXPECT_TRUE(s.closed && !s.blocker && s.thanks == 0 && s.quits == 0) << static_cast<int>(kind);
        // Both locks must come down again, or the player who keeps the account could no longer
        // save or sync.
        EXPECT_FALSE(manager->LockSave || SyncManchine::LockSync) << static_cast<int>(kind);
        StoreTest::Pump();
        // The local value, the player id and the stored record are checked separately, as a
        // partial wipe could spare one and lose another.
        EXPECT_EQ(PlayerPrefs::GetString("Gold"), "local") << static_cast<int>(kind);
        EXPECT_EQ(LocalPlayerData::GetPlayFabId(), id) << static_cast<int>(kind);
        EXPECT_EQ(Stored("GeneralData")["DataDict"]["Gold"]["Data"], "local") << static_cast<int>(kind);
    }

    // Confirmed: the device is wiped, the locks stay up, and closing the thanks popup quits.
    alerts.clear();
    Screen s;
    ASSERT_EQ(Await(AccountDeletion::OnBtnDeleteClick(*manager, "DELETE", View(s))),
              DeletionOutcome::Deleted);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(s.thanks, 1);
    // The thanks popup is up but its callback is only stored, so nothing has quit yet.
    EXPECT_EQ(s.quits, 0);
    EXPECT_TRUE(manager->LockSave && SyncManchine::LockSync);
    EXPECT_EQ(PlayerPrefs::GetString("Gold"), "");
    EXPECT_EQ(PlayerPrefs::GetString("RandomCustomId"), "");
    std::vector<std::string> closes;
    // Hiding the thanks popup closes Settings, then the confirm popup, and runs the stored
    // callback, which takes quits from 0 to 1.
    AccountDeletion::OnThanksHiding([&] { closes.push_back("Settings"); },
                                    [&] { closes.push_back("DeleteAccountConfirm"); }, s.thanksCallback);
    EXPECT_EQ(closes, (std::vector<std::string>{"Settings", "DeleteAccountConfirm"}));
    EXPECT_EQ(s.quits, 1);
    // The server holds the account as deleted: signing in to it again says so.
    EXPECT_EQ(Await(manager->LoginWithCustomId("local-device")), LoginStatus::DeleteAccount);
}
