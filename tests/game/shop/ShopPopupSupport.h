/*
 * Connects the game's purchase code to a server in the same process and lets tests press buttons
 * and read labels. The server calls of the store and the purchase facade share one caller
 * function, which records the name, may alter or hold back the request, and otherwise passes it to
 * the embedded server. SetUp builds from the server upwards through level and shop controller to
 * store and facade; TearDown starts from the facade, so nothing is removed while a layer above
 * still uses it.
 */
#pragma once
// The shop's popups from the shipped templates against the embedded server: a level's game
// manager, the shop controller, the store with the game's purchase sheet and the purchase facade,
// and taps on the popups' buttons by path.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/config/ConfigManager.h"
#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/shop/IAPManager.h"
#include "game/shop/ShopIAPController.h"
#include "game/shop/UIPurchaseSheet.h"
#include "kit/core/seams/Seam.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/game/SeamFakes.h"
#include "tests/game/shop/ShopServerSupport.h"
#include "tests/kit/ui/RecordingDialogs.h"
#include "tests/kit/ui/UITestSupport.h"

namespace ShopTest {

using Dask::UI::UIManager;
using Dask::UI::VisibilityState;
using Game::Shop::IAPManager;
using Game::Shop::ShopIAPController;

class ShopPopupFixture : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        Orl::Config::ConfigManager::Init();
        shopServer = std::make_unique<ShopServer>("shopper");
        server = shopServer->server;

        config.DefaultHotel = 1;
        gm = std::make_unique<Game::GameManager>(config);
        Orl::OrlUtil::Level.Set(SeamFakes::Level([this] { return gm.get(); }));
        gm->Model->Hotel = 1;
        gm->Model->Gem = 0;
        // The accessor returns a reference, so the balance can be assigned through it.
        gm->Model->MoorvaleCash() = 0;
        ShopIAPController::ResetForTests();
        shop = Platform::GameObject::Create("Shop")->AddComponent<ShopIAPController>();
        shop->Load();

        caller = [this](const std::string& name, const nlohmann::json& arg,
                        std::function<void(std::optional<nlohmann::json>)> answer) {
            // Recorded before anything else, so forged and held requests appear in calls too, in
            // the order the game made them.
            calls.push_back(name);
            // The request is const, so a copy is altered. This branch returns first: while tamper
            // is set, holdGrants has no effect.
            if (tamper) {
                auto forged = arg;
                tamper(name, forged);
                return Answer(name, forged, answer);
            }
            if (holdGrants && name == "ShopGrantPurchase") {
                // Everything is captured by value because the references end with this call, while
                // the test runs the stored answer later.
                held.push_back([this, name, arg, answer] { Answer(name, arg, answer); });
                return;
            }
            Answer(name, arg, answer);
        };
        store = std::make_shared<Platform::BackendStore>(caller);
        store->Sheet = &Game::Shop::UIPurchaseSheet::Present;
        // The catalogue is asked for through the caller, so ShopCatalog is the first entry in
        // calls.
        store->LoadCatalogue({});
        IAPManager::Install(std::make_unique<IAPManager>(store, caller));

        // ShowPopup finds a popup by its name in this database; tests that need further popups add
        // them the same way.
        for (const char* name : {"Shop", "PurchaseSheet", "Rewards", "MoorvaleFund", "FundPopup",
                                 "FundSilverPopup", "EndlessOfferPopup", "LiveOpsOfferPopup"})
            manager->database.database.push_back({name, std::string("Prefab/UI/") + name, nullptr});
        TestDoubles::RecordAlerts(alerts);
    }
    void TearDown() override {
        IAPManager::Install(nullptr);
        store.reset();
        gm.reset();
        ShopIAPController::ResetForTests();
        server.reset();
        shopServer.reset();
        Dask::Core::Seams::ResetAll();
        Orl::Config::ConfigManager::Clear();
        UIFixture::TearDown();
        Platform::PlayerPrefs::SetStore(nullptr);
    }
    void Answer(const std::string& name, const nlohmann::json& arg,
                const std::function<void(std::optional<nlohmann::json>)>& answer) {
        shopServer->Answer(name, arg, answer);
    }

    // Gives null for a path that does not exist, but the popup itself must already have been
    // created.
    Platform::GameObject* Child(const std::string& popup, const std::string& path) {
        auto* t = Popup(popup)->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // Refuses a button the player could not reach, then lets half a second pass for answers and
    // popup transitions. A failed assertion leaves this helper, not the calling test.
    void Tap(const std::string& popup, const std::string& path) {
        auto* object = Child(popup, path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->activeInHierarchy()) << path;
        object->GetComponent<Platform::UI::Button>()->onClick.Invoke();
        Seconds(0.5);
    }
    std::string Label(const std::string& popup, const std::string& path) {
        auto* object = Child(popup, path);
        auto* text = object ? object->GetComponent<Platform::UI::Text>() : nullptr;
        return text ? text->text() : std::string("<none>");
    }
    // A sheet not yet created counts as not showing, and one that is still opening or closing
    // counts as showing.
    bool SheetShows() {
        auto* sheet = Popup("PurchaseSheet");
        return sheet && sheet->VisibilityState() != VisibilityState::Hidden;
    }
    // Counts the order requests since calls was last cleared.
    int Orders() { return static_cast<int>(std::count(calls.begin(), calls.end(), "ShopCreateOrder")); }

    std::unique_ptr<ShopServer> shopServer;
    std::shared_ptr<Server::Backend::BackendServer> server;
    Game::Config::GameConfig config;
    std::unique_ptr<Game::GameManager> gm;
    ShopIAPController* shop = nullptr;
    IAPManager::FunctionCaller caller;
    std::shared_ptr<Platform::BackendStore> store;
    std::vector<std::string> calls;
    bool holdGrants = false;
    // Changes what the game sends before the server sees it (a forged request).
    std::function<void(const std::string& name, nlohmann::json& arg)> tamper;
    // Held grant answers, for the test to take out and run.
    std::vector<std::function<void()>> held;
    std::vector<std::string> alerts;
};

}  // namespace ShopTest
