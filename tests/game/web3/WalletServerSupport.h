/*
 * Runs the real wallet manager against a server object in the same process, so a test can act as
 * the device and then read what the server itself holds. SetUp clears the shared singletons, signs
 * a player in and adds the manager. Check and Fetch then drive it, and SyncSave talks to the
 * server directly. Local reads the device's copy of a quest and Served the server's, which lets a
 * test tell a local credit from an accepted one. Asynchronous work advances only as frames are
 * pumped, so waits go through Await, Until or Settle.
 */
#pragma once
// The wallet manager in the scene of a signed-in player on the embedded backend, with the
// game's popup layer and "enable_web3" on.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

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

namespace WalletTest {

using namespace ApiTest;
using namespace Game::Account;
using Brisko::Analytics::FirebaseManager;
using Brisko::PlayFabAPI::APIManager;
using Game::Web3::ReferralOutcome;
using Game::Web3::SEIWalletData;
using Game::Web3::SEIWalletManager;
using Orl::Config::QuestProp;
using json = nlohmann::json;

// Quest ids of the shipped table and the server's catalogue.
constexpr int kLinkEmail = 7;
constexpr int kInviteFriend = 9;
constexpr int kCompleteDailyQuest = 13;  // target 3, 2 gems
constexpr int kPlayTime = 14;            // target 15
constexpr int kWorld1 = 15;              // target 3
constexpr int kWorld2 = 16;              // target 3
constexpr int kTelegram = 1;             // target 1

class WalletServerTest : public ApiFixture, public StoreTest::StoreFixture {
protected:
    // The memory store goes in first, so every preference written below lands in it. The saved
    // model is written before the GameManager is built, and the login succeeds before the wallet
    // component exists, so the wallet starts with a session.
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
        // The lambda reads gm at each call instead of keeping a copy of the pointer, so after
        // gm.reset() it yields null.
        Orl::OrlUtil::Level.Set(SeamFakes::Level([this] { return gm.get(); }));

        manager = AccountTest::CreatePlayerDataManager();
        Await(manager->Setup());
        ASSERT_EQ(Await(manager->LoginWithCustomId("wallet-player")), LoginStatus::Success);
        wallet = Platform::GameObject::Create("Wallet")->AddComponent<SEIWalletManager>();
        Frames(2);
    }
    // Player data stops first because stopping it still pumps frames, which needs the backend
    // fixture up; that fixture is torn down last.
    void TearDown() override {
        AccountTest::StopPlayerData([](int n) { Frames(n); });
        SEIWalletManager::ResetForTests();
        Dask::UI::UIInputBlockingPanel::Hide();
        FirebaseManager::Instance().ResetForTests();
        Platform::Localization::ResetForTests();
        gm.reset();
        ApiFixture::TearDown();
    }
    // Starts Firebase afresh with a remote config whose one entry is enable_web3. The reset drops
    // the earlier service, and the new one must be set before Init. Static and repeatable, so a
    // test can switch the feature in mid-run.
    static void SwitchWeb3(bool on) {
        FirebaseManager::Instance().ResetForTests();
        auto remote = std::make_shared<TestSupport::ScriptedRemoteConfig>();
        remote->remote = {{"enable_web3", on}};
        FirebaseManager::Instance().SetService(remote);
        FirebaseManager::Instance().Init();
    }
    // ok starts false, so a callback that is never called counts as a failed fetch. The callback
    // writes to a local, which stays alive because the task is awaited before returning.
    bool Fetch() {
        bool ok = false;
        auto task = wallet->RequestWallet([&ok](bool fetched, const void*) { ok = fetched; }, false);
        Await(task);
        return ok;
    }
    // The link in the newest mail of the server's outbox.
    std::string NewestMailLink() {
        std::string link;
        // There is no break, so a later mail overwrites an earlier one and the last mail with a
        // link wins; with none the result is empty. A link on a last line without a newline runs
        // to the end of the body, since substr clamps the length.
        for (const auto& mail : server->Outbox())
            if (auto at = mail.Body.find("https://"); at != std::string::npos)
                link = mail.Body.substr(at, mail.Body.find('\n', at) - at);
        return link;
    }
    // Registers the wallet login for the signed-in player and confirms it by its mail's link.
    void LinkWalletEmail(const std::string& email) {
        // The error callbacks do nothing, so a refused call shows up as Until running out of
        // frames. A failed ASSERT leaves only this helper, and the test body goes on. The closing
        // fetch is what brings the confirmation into the wallet's record.
        auto* backend = APIManager::Backend();
        bool added = false, login = false;
        backend->AddOrUpdateContactEmail(
            email, [&](const auto&) { added = true; }, [](const auto&) {});
        ASSERT_TRUE(Until([&] { return added; }));
        backend->AddUsernamePassword(
            APIManager::CurrentPlayFabId(), email, "Secret123", [&](const auto&) { login = true; },
            [](const auto&) {});
        ASSERT_TRUE(Until([&] { return login; }));
        ASSERT_TRUE(server->FollowMailLink(NewestMailLink(), std::nullopt).Ok());
        Check();
        ASSERT_TRUE(Fetch());
        ASSERT_TRUE(wallet->IsWalletLinkedEmail());
    }
    // The start-of-play check, run to its end.
    void Check() {
        wallet->CheckEmailLinked(0);
        ASSERT_TRUE(Until([&] { return wallet->IsInitialized(); }));
    }
    // Null when there is no record, no quest part or no such id. The pointer is to an entry of the
    // wallet's list, so ask again after an update.
    const Game::Web3::SEIWalletQuestViewData* Local(int id) const {
        if (!wallet->Data() || !wallet->Data()->Quest) return nullptr;
        for (const auto& q : wallet->Data()->Quest->List)
            if (q.ID == id) return &q;
        return nullptr;
    }
    // The server's own record of one quest.
    json Served(int id) {
        // Asks the server past the wallet, leaving the local record alone. On failure or an
        // unknown id the object is empty and its fields read as null, so an expected progress of 0
        // fails instead of passing by accident.
        auto out = server->ExecuteFunction(APIManager::SessionTicket(), "SEIInternalWalletInfo",
                                           json::object(), Server::Backend::FunctionRoad::Cloud);
        if (!out.Ok()) return json::object();
        for (const auto& e : (*out.Value)["SEIWalletData"]["Quest"]["List"])
            if (e["ID"] == id) return e;
        return json::object();
    }
    // The typed save as the sync machine sends it, with these whole-number entries.
    void SyncSave(const std::vector<std::pair<std::string, int>>& ints) {
        // Each number travels as text: {"HotelLvl1", 3} becomes "Data" of "3" with "Type" 0. The
        // whole save is then itself dumped to a string under "GeneralData".
        json dict = json::object();
        for (const auto& [key, value] : ints) dict[key] = {{"Data", std::to_string(value)}, {"Type", 0}};
        const json save{{"Version", 1}, {"DataDict", dict}};
        ASSERT_TRUE(server
                        ->ExecuteFunction(APIManager::SessionTicket(), "SyncModelAzure",
                                          {{"DctLocalModels", {{"GeneralData", save.dump()}}}},
                                          Server::Backend::FunctionRoad::Host)
                        .Ok());
    }
    // Puts a quest of the local record at that progress, as a stale fetch would have left it.
    void SetLocal(int id, int progress, int target) {
        // Dereferences the record, so Check or Fetch must have filled it. An id not in the list
        // changes nothing.
        auto record = *wallet->Data();
        for (auto& q : record.Quest->List)
            if (q.ID == id) {
                q.Progress = progress;
                q.Target = target;
            }
        wallet->UpdateWalletData(record);
    }
    // Pumps one frame, then sleeps 300 microseconds so that other threads can get on; 3000 turns
    // sleep for at least 0.9 seconds. The condition is tested once more after the loop, so success
    // on the last frame counts.
    template <class F>
    bool Until(F done, int frames = 3000) {
        for (int i = 0; i < frames && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    // The condition never holds, so all 30 frames run. For checks that something did not happen,
    // where there is nothing to wait for.
    void Settle() {
        Until([] { return false; }, 30);
    }

    Game::Config::GameConfig config;
    std::unique_ptr<Game::GameManager> gm;
    PlayerDataManager* manager = nullptr;
    // Not owned here; a test may reset the singleton and point this at a new manager.
    SEIWalletManager* wallet = nullptr;
    std::shared_ptr<TestDoubles::RecordingDialogs> dialogs;
    std::vector<std::string> alerts;
    // Bodies of the message boxes shown, in order; the referral test counts its refusals by them.
    std::vector<std::string> boxes;
};

}  // namespace WalletTest
