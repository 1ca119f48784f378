// A store purchase stopped at each of its steps, as a killed game would stop it: what had reached
// the device store survives (a snapshot of the committed database), the server keeps its orders, and
// the next start finishes the purchase. Whatever the step, the pack is granted exactly once.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/core/config/ConfigManager.h"
#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/shop/IAPManager.h"
#include "game/shop/ShopIAPController.h"
#include "kit/core/seams/Seam.h"
#include "platform/engine/GameObject.h"
#include "platform/services/InAppStore.h"
#include "platform/storage/SqliteKeyValueStore.h"
#include "server/GameFunctions.h"
#include "server/backend/BackendServer.h"
#include "tests/game/SeamFakes.h"
#include "tests/game/hud/GameScreenSupport.h"
#include "tests/game/shop/ShopServerSupport.h"

namespace {

namespace fs = std::filesystem;
using Game::Shop::IAPManager;
using Game::Shop::ShopIAPController;

// Stops a purchase midway and checks the gems after a restart. A test throws Killed from the
// manager's OnStep hook, which unwinds out of Purchase at a named step, then calls Kill, Start and
// ResumePendingPurchases in that order. Kill puts back the database files as they stood at the
// moment of death, and Start builds the level, shop, store and manager again from them. The server
// object lives through the whole test, so its orders are still there after a restart.
struct Killed {};

class PurchaseDurabilityTest : public GameScreenTest::ShippedLevelFixture {
protected:
    void SetUp() override {
        ShippedLevelFixture::SetUp();
        Orl::Config::ConfigManager::Init();
        shopServer = std::make_unique<ShopTest::ShopServer>("buyer");
        dir = shopServer->Dir();
        // The lambda looks up `gm` on each call, so after a restart it finds the new GameManager
        // without being set again.
        Orl::OrlUtil::Level.Set(SeamFakes::Level([this] { return gm.get(); }));
        Start(true);
    }
    void TearDown() override {
        // The manager works on the store, so it goes first. The server goes after both, because
        // their caller reaches into it.
        manager.reset();
        store.reset();
        gm.reset();
        ShopIAPController::ResetForTests();
        Platform::PlayerPrefs::SetStore(nullptr);
        prefs.reset();
        shopServer.reset();
        Dask::Core::Seams::ResetAll();
        Orl::Config::ConfigManager::Clear();
        ShippedLevelFixture::TearDown();
    }

    // A start of the game: the device store, the level, the shop and the store as saved.
    void Start(bool first = false) {
        auto opened = Platform::SqliteKeyValueStore::Open(dir / "prefs.sqlite");
        ASSERT_TRUE(opened);
        prefs = std::shared_ptr<Platform::SqliteKeyValueStore>(std::move(opened));
        Platform::PlayerPrefs::SetStore(prefs);
        // Only the first start writes a save, with 0 gems. Later starts must read what the
        // purchase left behind, and writing it again would wipe that out.
        if (first) {
            Platform::PlayerPrefs::SetString("model", R"({"Gem":0,"Hotel":2})");
            Platform::PlayerPrefs::Save();
        }
        // Created only after the device store is in place and seeded, because its model is loaded
        // from there.
        gm = std::make_shared<Game::GameManager>(config);
        ShopIAPController::ResetForTests();
        shop = Platform::GameObject::Create("Shop")->AddComponent<ShopIAPController>();
        shop->Load();
        // Store and manager share this caller, which hands a call straight to the server object in
        // this process, so both deal with the same orders.
        auto caller = [this](const std::string& name, const nlohmann::json& arg,
                             std::function<void(std::optional<nlohmann::json>)> answer) {
            shopServer->Answer(name, arg, answer);
        };
        auto backendStore = std::make_shared<Platform::BackendStore>(caller);
        // Accept answers in place of the player, so a purchase runs through without a sheet to
        // tap.
        backendStore->Setting = Platform::StoreSheetSetting::Accept;
        backendStore->LoadCatalogue({});
        store = backendStore;
        manager = std::make_unique<IAPManager>(store, caller);
    }

    // The game dies: only what the device store committed is there at the next start.
    void Kill() {
        const fs::path snapshot = dir / "snapshot";
        fs::create_directories(snapshot);
        // SQLite's write-ahead log can hold commits that are not yet in the main file, so both are
        // copied. The copy is made before anything is released, because closing would write more.
        for (const char* suffix : {"", "-wal"}) {
            const fs::path file = dir / (std::string("prefs.sqlite") + suffix);
            if (fs::exists(file))
                fs::copy_file(file, snapshot / file.filename(), fs::copy_options::overwrite_existing);
        }
        manager.reset();
        store.reset();
        gm.reset();
        Platform::PlayerPrefs::SetStore(nullptr);
        prefs.reset();  // commits what was queued; the snapshot undoes that
        // The -shm file goes as well: it is an index of the old log, and SQLite builds it again
        // for the restored files.
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::remove(dir / (std::string("prefs.sqlite") + suffix));
        // Moving the copies back leaves the snapshot directory empty for the next Kill.
        for (const auto& entry : fs::directory_iterator(snapshot))
            fs::rename(entry.path(), dir / entry.path().filename());
    }

    int SavedGems() { return gm->Model->Gem; }

    std::unique_ptr<ShopTest::ShopServer> shopServer;
    fs::path dir;
    std::shared_ptr<Platform::SqliteKeyValueStore> prefs;
    std::shared_ptr<Platform::IInAppStore> store;
    std::unique_ptr<IAPManager> manager;
    ShopIAPController* shop = nullptr;
};

TEST_F(PurchaseDurabilityTest, APurchaseKilledAtAnyStepIsGrantedExactlyOnceAtTheNextStart) {
    // These must match the names OnStep reports. With a misspelt one nothing is thrown and the
    // check on `killed` fails.
    const char* steps[] = {"ordered", "granted by server", "applied", "saved", "finished by server"};
    // Kept across the loop, because save and server go on from one step to the next: 80, 160, 240,
    // 320 and 400.
    int expected = 0;
    for (const char* step : steps) {
        SCOPED_TRACE(step);
        // The hook lives on this manager only. Start makes a new one, so the resume and the next
        // start run without being stopped.
        manager->OnStep = [step](const char* now) {
            if (std::string(now) == step) throw Killed{};
        };
        bool killed = false;
        try {
            manager->Purchase("com.moorvale.gempack1");
        } catch (const Killed&) {
            killed = true;
        }
        ASSERT_TRUE(killed);
        expected += 80;
        Kill();
        Start();
        manager->ResumePendingPurchases();
        EXPECT_EQ(SavedGems(), expected);
        EXPECT_TRUE(store->PendingPurchases().empty());
        // Another start finds nothing left to grant.
        Kill();
        Start();
        manager->ResumePendingPurchases();
        EXPECT_EQ(SavedGems(), expected);
    }
}

TEST_F(PurchaseDurabilityTest, DeclinedAndFailedSheetsOrderNothing) {
    auto* backendStore = dynamic_cast<Platform::BackendStore*>(store.get());
    ASSERT_NE(backendStore, nullptr);
    for (auto setting : {Platform::StoreSheetSetting::Decline, Platform::StoreSheetSetting::Fail}) {
        backendStore->Setting = setting;
        bool granted = true;
        // `granted` begins as true, so the check passes only if the callback really ran and
        // reported false.
        manager->Purchase("com.moorvale.gempack1", [&granted](bool ok) { granted = ok; });
        EXPECT_FALSE(granted);
    }
    // Late holds the answer back until ReleaseLateAnswers, so the purchase can be examined while
    // it is still open.
    backendStore->Setting = Platform::StoreSheetSetting::Late;
    bool granted = false;
    manager->Purchase("com.moorvale.gempack1", [&granted](bool ok) { granted = ok; });
    EXPECT_FALSE(granted) << "nothing before the answer comes";
    // Covers the declined and failed purchases as well as the open one: none of them has changed
    // the balance.
    EXPECT_EQ(SavedGems(), 0);
    backendStore->ReleaseLateAnswers();
    EXPECT_TRUE(granted);
    EXPECT_EQ(SavedGems(), 80);
    EXPECT_TRUE(store->PendingPurchases().empty());
}

}  // namespace
