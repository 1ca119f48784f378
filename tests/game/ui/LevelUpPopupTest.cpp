// The level-up popup from the shipped templates: each of its three buttons and the back key grant
// the reward exactly once, a refused ad or a short gem balance grants nothing and keeps it open
// (or sends the player to the shop and back, the reward kept), and the reward popup lists what was
// granted.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/core/config/FirebaseManager.h"
#include "game/core/config/OrlDefine.h"
#include "game/core/level/GameManager.h"
#include "game/core/level/LevelServices.h"
#include "game/core/util/OrlUtil.h"
#include "game/liveops/LiveOpsManager.h"
#include "game/services/AdsManager.h"
#include "game/services/NativeAdSlotsManager.h"
#include "game/shop/UIShopPopup.h"
#include "game/ui/UILevelUpPopup.h"
#include "game/ui/UIRewardPopup.h"
#include "kit/core/seams/Seam.h"
#include "kit/ui/BackButtonController.h"
#include "platform/engine/Application.h"
#include "platform/input/Input.h"
#include "platform/services/NativeAdHolder.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/game/SeamFakes.h"
#include "tests/game/core/config/ScriptedRemoteConfig.h"
#include "tests/game/progression/PrestigeSupport.h"
#include "tests/game/services/ScriptedAdAdapter.h"
#include "tests/kit/ui/RecordingDialogs.h"
#include "tests/kit/ui/UITestSupport.h"

using Dask::UI::UIManager;
using Dask::UI::VisibilityState;
using Game::UI::UILevelUpPopup;
using Orl::OrlItemType;

namespace {

// Drives the level-up popup from outside: each test sets balances in the model, opens the popup
// with a level parameter, presses something, lets time pass, then reads the wallets, the saved
// pending reward and the reward popup that follows. Ads, alerts and the save are test doubles, so
// an ad exists only when a test scripts one and a save lasts only as long as its in-memory store.
// Popup instances are kept between showings, so one test can open the same popup several times and
// use its old pointer. The pending reward ties the tests together: it is in the save while the
// popup is unanswered, and whoever pays the base reward first removes it.
class LevelUpPopup : public UITest::UIFixture {
protected:
    // The fresh store goes in before the GameManager is built, so the model starts from an empty
    // save and not from what an earlier test left.
    void SetUp() override {
        UIFixture::SetUp();
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        Dask::Core::Seams::ResetAll();
        Game::Services::AdsManager::ResetForTests();
        Game::LiveOps::LiveOpsManager::ResetForTests();
        Game::Services::NativeAdSlotsManager::ResetForTests();
        config.DefaultHotel = 1;
        gm = std::make_unique<Game::GameManager>(config);
        // The seam asks for gm at call time through this fixture, so it must be cleared again
        // before the fixture goes away.
        Orl::OrlUtil::Level.Set(SeamFakes::Level([this] { return gm.get(); }));
        gm->Model->Hotel = 1;
        // The division is whole: 69 / 7 gives 9, and 9 x 100 + 150 makes 1050.
        gm->Model->SaveProgress(69);  // base reward 69 / 7 x 100 + 150 = 1050 cash and 3 clover
        // Both balances start at zero, so a test can compare them directly with the amount
        // granted.
        gm->Model->MoorvaleCash() = 0;
        gm->Model->Clover = 0;
        ads = Platform::GameObject::Create("Ads")->AddComponent<Game::Services::AdsManager>();
        adAdapter.Into(ads);
        back = Platform::GameObject::Create("Back")->AddComponent<Dask::UI::BackButtonController>();
        liveOps = Platform::GameObject::Create("LiveOps")->AddComponent<Game::LiveOps::LiveOpsManager>();
        // The null last field is the template: these entries are found by their path, unless a
        // test puts a template of its own there.
        for (const char* name : {"LevelUp", "Rewards"})
            manager->database.database.push_back({name, std::string("Prefab/UI/") + name, nullptr});
        TestDoubles::RecordAlerts(alerts);
    }
    // The Level seam holds a lambda over this fixture, so it is dropped at the start. The store is
    // taken away last, so anything saved while the scene is torn down still lands in memory.
    void TearDown() override {
        Dask::Core::Seams::ResetAll();
        Game::Services::AdsManager::ResetForTests();
        Game::LiveOps::LiveOpsManager::ResetForTests();
        Game::Services::NativeAdSlotsManager::ResetForTests();
        Dask::Core::Seams::ResetAll();
        UIFixture::TearDown();
        Platform::PlayerPrefs::SetStore(nullptr);
    }
    // Half a second lets the showing finish but stays below the 1.5 s after which the decline
    // button appears. The result is null if the popup is missing or of another type, since the
    // expectation above does not stop the test.
    UILevelUpPopup* Open(int level = 2) {
        auto param = std::make_shared<UILevelUpPopup::Param>();
        param->level = level;
        EXPECT_TRUE(UIManager::ShowPopup("LevelUp", param));
        Seconds(0.5);
        return dynamic_cast<UILevelUpPopup*>(Popup("LevelUp"));
    }
    // The path is relative to the popup's root. A missing child gives null, but the popup itself
    // must have been shown before.
    Platform::GameObject* Child(const std::string& popup, const std::string& path) {
        auto* t = Popup(popup)->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // Invokes the handler directly, with no regard to whether the button is active: BtnNoThanks
    // can be clicked 0.5 s after opening although it is still hidden. A failed assertion leaves
    // only this helper, not the calling test.
    void Click(const std::string& path) {
        auto* object = Child("LevelUp", path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<Platform::UI::Button>()->onClick.Invoke();
    }
    // The key goes down and up with a frame after each, so one call is one whole press and the
    // next call counts as a new one.
    void PressBack() {
        Platform::Input::FeedKey(Platform::KeyCode::Escape, true);
        Frames(1);
        Platform::Input::FeedKey(Platform::KeyCode::Escape, false);
        Frames(1);
    }
    int Cash() { return gm->Model->MoorvaleCash(); }

    // Declared before gm, so it is destroyed after it. A test also edits it once gm exists and
    // expects the popup to see the change.
    Game::Config::GameConfig config;
    std::unique_ptr<Game::GameManager> gm;
    Game::Services::AdsManager* ads = nullptr;
    TestDoubles::ScriptedAdAdapter adAdapter;
    Dask::UI::BackButtonController* back = nullptr;
    Game::LiveOps::LiveOpsManager* liveOps = nullptr;
    std::vector<std::string> alerts;
};

// Ends with a slash so that a child's name can be appended; callers wrap it in std::string because
// two C strings cannot be added.
constexpr const char* kPanel = "Container/Panel/";

TEST_F(LevelUpPopup, EveryWayOfClosingGrantsTheRewardOnce) {
    // The last four fields are the balances expected after closing, not the amounts set up.
    struct Case {
        std::string name;
        int gems;
        bool adReady;
        std::function<void()> close;
        int cash, clover, gemsLeft, chemicals;
    };
    // Declining and the back key pay the base reward. Gems and the ad pay double: 2 x 1050 = 2100
    // cash, 6 clover and 40 chemicals. The gem choice costs 3, so 5 gems leave 2.
    const std::vector<Case> cases = {
        {"no thanks", 0, false, [this] { Click(std::string(kPanel) + "BtnNoThanks"); }, 1050, 3, 0, 20},
        {"back key", 0, false, [this] { PressBack(); }, 1050, 3, 0, 20},
        {"gems", 5, false, [this] { Click(std::string(kPanel) + "BtnGem"); }, 2100, 6, 2, 40},
        {"ad", 0, true, [this] { Click(std::string(kPanel) + "BtnAds"); }, 2100, 6, 0, 40},
    };
    // A live event runs: the reward also brings its chemicals.
    liveOps->_isLiveOpsAvailable = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one model, so each balance is set again; otherwise the second case would
        // start with the 1050 cash of the first.
        gm->Model->MoorvaleCash() = 0;
        gm->Model->Clover = 0;
        gm->Model->Gem = c.gems;
        gm->Model->SaveChemicalCount(0);
        // Every twenty chemicals the event turns into a poison: count both.
        const int poisonBefore = gm->Model->LoadPoisonCount();
        // The sum stays right however the event splits it: 20 chemicals granted from zero may be
        // stored as one poison and no chemicals, which gives 0 + 1 x 20 = 20.
        const auto chemicalsGranted = [&] {
            return gm->Model->LoadChemicalCount() +
                   (gm->Model->LoadPoisonCount() - poisonBefore) * Orl::OrlDefine::ChemicalPerPoison;
        };
        int adsPlayed = 0;
        // The player of an earlier case refers to that case's local counter, so it must not
        // outlive it. Without a player no ad is ready.
        adAdapter.player = nullptr;
        if (c.adReady)
            adAdapter.player = [&](Game::Services::AdsType type, std::function<void()> rewarded) {
                EXPECT_EQ(type, Game::Services::AdsType::Bonus_Reward);
                ++adsPlayed;
                // The reward callback runs inside the click, so the ad has been watched by the
                // time close() returns.
                rewarded();
            };
        auto* popup = Open();
        ASSERT_NE(popup, nullptr);

        EXPECT_EQ(Child("LevelUp", std::string(kPanel) + "BtnGem")->activeSelf(), c.gems > 0)
            << "the gem button shows only to a player with gems";
        c.close();
        Seconds(0.5);
        EXPECT_EQ(popup->VisibilityState(), VisibilityState::Hidden);
        EXPECT_EQ(Cash(), c.cash);
        EXPECT_EQ(gm->Model->Clover, c.clover);
        EXPECT_EQ(gm->Model->Gem, c.gemsLeft);
        EXPECT_EQ(adsPlayed, c.adReady ? 1 : 0);
        EXPECT_EQ(chemicalsGranted(), c.chemicals);
        // The reward popup lists what was granted, cash first; closing it grants nothing more.
        auto* rewards = dynamic_cast<Game::UI::UIRewardPopup*>(Popup("Rewards"));
        ASSERT_NE(rewards, nullptr);
        EXPECT_EQ(rewards->VisibilityState(), VisibilityState::Shown);
        auto rows = rewards->List()->AllUIItems();
        // Guards the indexing below and leaves room for more rows, as the event's chemicals are
        // granted too.
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[0]->ItemInfo()->Type, OrlItemType::Cash);
        EXPECT_EQ(rows[0]->ItemInfo()->Count, c.cash);
        EXPECT_EQ(rows[1]->ItemInfo()->Type, OrlItemType::Clover);
        EXPECT_EQ(rows[0]->QuantityText()->text(), "x" + std::to_string(c.cash));
        // The reward popup is closed in two ways in a row, by key and by its own handler, to show
        // that neither pays a second time.
        PressBack();
        rewards->OnClosePopupClick();
        Seconds(0.5);
        EXPECT_EQ(Cash(), c.cash) << "granted once";
        EXPECT_EQ(chemicalsGranted(), c.chemicals);
    }
    // Without an event no chemicals come.
    liveOps->_isLiveOpsAvailable = false;
    // The count is cleared after the event is switched off, so anything other than zero at the end
    // would come from this last showing.
    gm->Model->SaveChemicalCount(0);
    Open();
    Click(std::string(kPanel) + "BtnNoThanks");
    EXPECT_EQ(gm->Model->LoadChemicalCount(), 0);
}

TEST_F(LevelUpPopup, TheGemDetourThroughTheShopKeepsTheRewardForTheReturn) {
    // A stand-in shop: any popup template will do, only its parameter is read.
    manager->database.database.push_back({"Shop", "Prefab/UI/Control", nullptr});
    // One gem is short of the price of 3, so the gem button has to lead to the shop.
    gm->Model->Gem = 1;
    auto* popup = Open(4);
    popup->OnClickBtnGem();
    Seconds(0.5);
    ASSERT_EQ(alerts.size(), 1u) << "not enough gems";
    EXPECT_EQ(popup->VisibilityState(), VisibilityState::Hidden) << "it makes way for the shop";
    EXPECT_EQ(Cash(), 0) << "leaving for the shop is not a choice";
    EXPECT_TRUE(UILevelUpPopup::LoadPendingReward().has_value()) << "a quit in the shop still pays";
    auto shop = std::dynamic_pointer_cast<Game::Shop::UIShopPopup::Param>(Popup("Shop")->Parameter());
    ASSERT_NE(shop, nullptr);
    // The shop is told to open at the gems, the thing the player lacks.
    EXPECT_EQ(shop->openShopItem, Game::Shop::ShopItem::Gem);

    // Gems bought; the shop closes and the same level comes back, its reward unclaimed.
    gm->Model->Gem = 3;
    UIManager::HidePopup("Shop", true);
    // Calling an empty std::function would throw, so its presence is asserted first.
    ASSERT_TRUE(shop->OnCloseCallBack);
    shop->OnCloseCallBack();
    Seconds(0.5);
    EXPECT_EQ(popup->VisibilityState(), VisibilityState::Shown);
    EXPECT_FALSE(popup->RewardGranted());
    popup->OnClickBtnGem();
    Seconds(0.5);
    // The return pays the doubled reward once, 2 x 1050, for the 3 gems just bought; the detour
    // itself has added nothing.
    EXPECT_EQ(Cash(), 2100);
    EXPECT_EQ(gm->Model->Gem, 0);
    EXPECT_FALSE(UILevelUpPopup::LoadPendingReward().has_value());
}

TEST_F(LevelUpPopup, ARefusedChoiceKeepsThePopupOpenAndTheRewardUnclaimed) {
    auto* popup = Open();
    Click(std::string(kPanel) + "BtnAds");
    ASSERT_EQ(alerts.size(), 1u) << "no ad ready";
    // Called on the popup and not through the button, which is hidden from a player without gems.
    // No Shop entry is in this test's database, and the popup is expected to stay up.
    popup->OnClickBtnGem();
    ASSERT_EQ(alerts.size(), 2u) << "no gems";
    Seconds(0.5);
    EXPECT_EQ(popup->VisibilityState(), VisibilityState::Shown);
    EXPECT_EQ(Cash(), 0);
    EXPECT_FALSE(popup->RewardGranted());
    // The player gives up and leaves with the back key: the base reward is still theirs.
    PressBack();
    Seconds(0.5);
    EXPECT_EQ(Cash(), 1050);
}

TEST_F(LevelUpPopup, EachShowingSetsItsElementsAgainWithTheirPictures) {
    PrestigeTest::PlacedPrestigeManager prestige;
    auto* popup = Open(2);
    auto* decline = Child("LevelUp", std::string(kPanel) + "BtnNoThanks");
    EXPECT_FALSE(decline->activeSelf()) << "the decline button waits 1.5 s";
    // With the 0.5 s spent in Open, 2.1 s have passed since the showing began, beyond the 1.5 s
    // wait.
    Seconds(1.6);
    EXPECT_TRUE(decline->activeSelf());
    // The coin's and the mount's pictures ship and show.
    EXPECT_TRUE(Child("LevelUp", std::string(kPanel) + "CashRow/Coin")->activeSelf());
    EXPECT_TRUE(Child("LevelUp", std::string(kPanel) + "Level/Mount")->activeSelf());
    EXPECT_TRUE(Child("LevelUp", std::string(kPanel) + "Level")->activeSelf());
    EXPECT_EQ(
        Child("LevelUp", std::string(kPanel) + "CashRow/Amount")->GetComponent<Platform::UI::Text>()->text(),
        "1050");
    // The level is counted across the world's prestige resets.
    EXPECT_EQ(
        Child("LevelUp", std::string(kPanel) + "Level/Number")->GetComponent<Platform::UI::Text>()->text(),
        std::to_string(gm->Model->LoadLvl()));
    popup->OnClickNoThanks();
    Seconds(0.5);
    // The reward popup that followed the choice is put away at once, so the second showing starts
    // with nothing over it.
    UIManager::HidePopup("Rewards", true);
    // 6 / 7 is 0 in whole numbers, so only the fixed 150 remains as the reward.
    gm->Model->SaveProgress(6);
    // The 20 is the number of levels one reset adds to the shown level; with the two resets set
    // below, the popup shows the current level plus 2 x 20 = 40.
    config.Hotels = {{1, "", "", 20, true}};
    gm->Model->SetPrestigeResetTimes(1, 2);
    Open(3);
    EXPECT_FALSE(decline->activeSelf()) << "hidden again for the new showing";
    EXPECT_EQ(
        Child("LevelUp", std::string(kPanel) + "Level/Number")->GetComponent<Platform::UI::Text>()->text(),
        std::to_string(gm->Model->LoadLvl() + 40));
    EXPECT_EQ(
        Child("LevelUp", std::string(kPanel) + "CashRow/Amount")->GetComponent<Platform::UI::Text>()->text(),
        "150");
}

TEST_F(LevelUpPopup, WithoutAParameterItHidesAndGrantsNothing) {
    // The capture has to exist before the popup is shown, as the message is logged during the
    // showing.
    EngineTest::LogCapture log;
    UIManager::ShowPopup("LevelUp");
    Seconds(0.6);
    EXPECT_EQ(Popup("LevelUp")->VisibilityState(), VisibilityState::Hidden);
    EXPECT_EQ(Cash(), 0);
    EXPECT_TRUE(log.Contains("[UILevelUpPopup] OnShowing null: gameManager=True, param=False"));
}

TEST_F(LevelUpPopup, AQuitWithThePopupOpenGrantsTheRewardAtTheNextStartOnce) {
    Open();
    // The app goes away with the popup up: nothing was chosen, nothing granted yet.
    Platform::Application::SendQuit();
    EXPECT_EQ(Cash(), 0);
    ASSERT_TRUE(UILevelUpPopup::LoadPendingReward().has_value()) << "the base reward is in the save";

    // The next start: a fresh registry over the same store grants it once.
    gm->Model->Save();
    auto next = std::make_unique<Game::GameManager>(config);
    // The loaded balances are taken as the base, so the checks below measure only what the pending
    // reward adds.
    const int cashBefore = next->Model->MoorvaleCash();
    const int cloverBefore = next->Model->Clover;
    EXPECT_TRUE(UILevelUpPopup::GrantPendingReward(*next));
    EXPECT_EQ(next->Model->MoorvaleCash(), cashBefore + 1050);
    EXPECT_EQ(next->Model->Clover, cloverBefore + 3);
    EXPECT_FALSE(UILevelUpPopup::GrantPendingReward(*next)) << "granted once";
    EXPECT_EQ(next->Model->MoorvaleCash(), cashBefore + 1050);
}

TEST_F(LevelUpPopup, ThePendingRewardIsGrantedOnceWhicheverSideComesFirst) {
    // A choice clears the pending reward: the next start grants nothing more.
    Open();
    Click(std::string(kPanel) + "BtnNoThanks");
    Seconds(0.5);
    EXPECT_EQ(Cash(), 1050);
    EXPECT_FALSE(UILevelUpPopup::LoadPendingReward().has_value());
    EXPECT_FALSE(UILevelUpPopup::GrantPendingReward(*gm));
    EXPECT_EQ(Cash(), 1050);
    UIManager::HidePopup("Rewards", true);

    // A level start that granted the base reward while the popup stayed open: closing it then
    // grants nothing twice, and the doubled choice pays only its extra half.
    gm->Model->MoorvaleCash() = 0;
    gm->Model->Gem = 3;
    Open();
    // Pays the base reward behind the open popup's back, as a level start would.
    EXPECT_TRUE(UILevelUpPopup::GrantPendingReward(*gm));
    EXPECT_EQ(Cash(), 1050);
    Click(std::string(kPanel) + "BtnGem");
    Seconds(0.5);
    // 1050 came from the pending reward and the doubled choice adds only the other 1050. A popup
    // that ignored the earlier grant would end at 3150.
    EXPECT_EQ(Cash(), 2100);
    // 3 clover are from the first claim of this test, which was never reset, and 6 from the
    // doubled one.
    EXPECT_EQ(gm->Model->Clover, 3 + 6);

    // The cash of a world left for another goes to its own wallet.
    Platform::PlayerPrefs::SetString(UILevelUpPopup::kPendingRewardKey, "2_700_3");
    const int world1 = Cash();
    EXPECT_TRUE(UILevelUpPopup::GrantPendingReward(*gm));
    // The record starts with the world and its cash, so 2_700_3 puts 700 into world 2 while world
    // 1 is current and keeps its balance.
    EXPECT_EQ(gm->Model->MoorvaleCashBySceneIndex(2), 700);
    EXPECT_EQ(Cash(), world1);

    EngineTest::LogCapture log;
    Platform::PlayerPrefs::SetString(UILevelUpPopup::kPendingRewardKey, "2_lots");
    // The cash part is no number, so nothing is paid, and the record is removed so that it cannot
    // fail again at every start.
    EXPECT_FALSE(UILevelUpPopup::GrantPendingReward(*gm));
    EXPECT_TRUE(log.Contains("is not a reward"));
    EXPECT_FALSE(UILevelUpPopup::LoadPendingReward().has_value()) << "a bad record is dropped";
}

TEST_F(LevelUpPopup, TheNativeAdSlotShowsFromItsGateAndLeavesWithThePopup) {
    // The shipped template with a native ad holder added, hidden as a template would have it.
    std::ifstream file(std::string(MOORVALE_SOURCE_DIR) + "/content/Prefab/UI/LevelUp.json");
    auto doc = nlohmann::json::parse(file);
    // The id 9901 joins the two edits: the new child carries it, and the popup's _adHolder field
    // refers to it below.
    doc["root"]["children"].push_back(
        {{"name", "AdHolder"}, {"id", 9901}, {"transform", "RectTransform"}, {"active", false}});
    for (auto& component : doc["root"]["components"])
        if (component["type"] == "UILevelUpPopup") component["fields"]["_adHolder"] = {{"ref", 9901}};
    // The edited template must be in place before the first Open, because the popup made then is
    // kept for the later showings.
    for (auto& link : manager->database.database)
        if (link.name == "LevelUp") link.templ = Platform::Template::FromJson(doc, "LevelUp");
    auto* slots =
        Platform::GameObject::Create("NativeAds")->AddComponent<Game::Services::NativeAdSlotsManager>();
    // Looks the holder up on each call, since the popup does not exist until it is first opened.
    auto holder = [this] { return Child("LevelUp", "AdHolder"); };

    // The built-in gate (0): shown and registered while the popup is up, gone when it hides.
    auto* popup = Open();
    ASSERT_NE(holder(), nullptr);
    EXPECT_TRUE(holder()->activeSelf());
    EXPECT_EQ(slots->ActiveAdsCount(), 1);
    popup->OnClickNoThanks();
    Seconds(0.5);
    auto* ad = holder()->GetComponent<Platform::Services::NativeAdHolder>();
    ASSERT_NE(ad, nullptr);
    EXPECT_TRUE(ad->IsHidden()) << "its ad is hidden as the popup goes";
    EXPECT_EQ(slots->ActiveAdsCount(), 0);
    UIManager::HidePopup("Rewards", true);

    // Gated above the world's level: hidden, nothing registered; -1: the holder is left alone.
    auto& firebase = Brisko::Analytics::FirebaseManager::Instance();
    for (int gate : {50, -1}) {
        SCOPED_TRACE(gate);
        auto remote = std::make_shared<TestSupport::ScriptedRemoteConfig>();
        remote->remote = {{"unlock_pubscale_level_up", gate}};
        // The manager is reset before it gets the new service and is initialised last, so each
        // round reads its own gate value.
        firebase.ResetForTests();
        firebase.SetService(remote);
        firebase.Init();
        // The holder starts in the state the round expects to find: for 50 it must stay hidden,
        // and for -1 it is switched on beforehand to show that the popup does not touch it.
        holder()->SetActive(gate == -1);
        Open();
        EXPECT_EQ(holder()->activeSelf(), gate == -1);
        EXPECT_EQ(slots->ActiveAdsCount(), 0);
        popup->OnClickNoThanks();
        Seconds(0.5);
        UIManager::HidePopup("Rewards", true);
    }
    // This manager is a singleton that TearDown does not reset, so the last gate would otherwise
    // reach later tests.
    firebase.ResetForTests();
}

}  // namespace
