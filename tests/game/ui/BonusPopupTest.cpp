// The bonus popup from its shipped template: each kind's ad placement, taking a bonus for an ad or
// for gems, a short balance or a missing ad granting nothing (a short balance sends the player to
// the shop and back), the live event's chemicals, and every way of closing reporting once to the
// caller whether the bonus was taken and whether gems paid for it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/core/level/GameManager.h"
#include "game/core/level/LevelServices.h"
#include "game/core/util/OrlUtil.h"
#include "game/level/places/entities/UtilityController.h"
#include "game/liveops/LiveOpsManager.h"
#include "game/services/AdsManager.h"
#include "game/shop/UIShopPopup.h"
#include "game/ui/UIAdsRewardPopup.h"
#include "game/ui/UIRewardPopup.h"
#include "kit/core/seams/Seam.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/game/SeamFakes.h"
#include "tests/game/services/ScriptedAdAdapter.h"
#include "tests/kit/ui/RecordingDialogs.h"
#include "tests/kit/ui/UITestSupport.h"

using Dask::UI::UIManager;
using Dask::UI::VisibilityState;
using Game::Level::BonusViewType;
using Game::Services::AdsType;
using Game::UI::UIAdsRewardPopup;

namespace {

// Each test gets its own game manager on hotel 1 with no cash, plus a scripted ad adapter and an
// alert recorder. A test opens the offer, clicks its buttons by path, and then reads the balance,
// the alerts and the closes that were recorded.
class BonusPopup : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // Installed before the game manager is built, so anything kept in PlayerPrefs goes to this
        // test's memory and not to a store left by another test.
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        // Has to come before Level.Set below, because a reset after it would drop the level
        // services the popup works with.
        Dask::Core::Seams::ResetAll();
        Game::Services::AdsManager::ResetForTests();
        Game::LiveOps::LiveOpsManager::ResetForTests();
        gm = std::make_unique<Game::GameManager>(config);
        // The lambda looks gm up when it is called, so it follows the fixture's pointer instead of
        // keeping a copy of it.
        Orl::OrlUtil::Level.Set(SeamFakes::Level([this] { return gm.get(); }));
        gm->Model->Hotel = 1;
        gm->Model->MoorvaleCash() = 0;
        gm->Utility = &utility;
        ads = Platform::GameObject::Create("Ads")->AddComponent<Game::Services::AdsManager>();
        adAdapter.Into(ads);
        // The offer itself and the reward list that a claim opens. Shop is left out on purpose:
        // the test with too few gems needs it absent first and adds it later.
        for (const char* name : {"AdsRewards", "Rewards"})
            manager->database.database.push_back({name, std::string("Prefab/UI/") + name, nullptr});
        TestDoubles::RecordAlerts(alerts);
    }
    void TearDown() override {
        Dask::Core::Seams::ResetAll();
        // The game manager holds a plain pointer to the fixture's utility member. Members are
        // destroyed in reverse order, so utility goes before gm, and the pointer is cleared while
        // both still exist.
        gm->Utility = nullptr;
        Game::Services::AdsManager::ResetForTests();
        Game::LiveOps::LiveOpsManager::ResetForTests();
        Dask::Core::Seams::ResetAll();
        UIFixture::TearDown();
        Platform::PlayerPrefs::SetStore(nullptr);
    }
    // Shows the offer and waits half a second for it to settle. The record of closes is emptied
    // first, so it describes this opening alone, including any later return of the same offer. The
    // result is null if the popup is missing or of another type.
    UIAdsRewardPopup* Open(BonusViewType type, bool fromUI = false) {
        closes.clear();
        auto param = std::make_shared<UIAdsRewardPopup::Param>();
        param->BonusType = type;
        param->FromUI = fromUI;
        // The pair tells how the offer ended: {true, false} is a bonus taken for an ad, {true,
        // true} one paid with gems, and {false, false} a decline.
        param->OnCloseCallback = [this](bool taken, bool gems) { closes.emplace_back(taken, gems); };
        EXPECT_TRUE(UIManager::ShowPopup("AdsRewards", param));
        Seconds(0.5);
        return dynamic_cast<UIAdsRewardPopup*>(Popup("AdsRewards"));
    }
    // Paths start below the popup's panel. A path that is not there gives null, which Click
    // reports as a failure, while Text expects the path to exist.
    Platform::GameObject* Child(const std::string& path) {
        auto* t = Popup("AdsRewards")->transform()->Find("Container/Panel/" + path);
        return t ? t->gameObject() : nullptr;
    }
    // Fires the button's own event with no pointer or hit test involved, then lets half a second
    // pass so that a hide or a following popup can play out. The assertion leaves only this
    // helper, not the test that called it.
    void Click(const std::string& path) {
        auto* object = Child(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<Platform::UI::Button>()->onClick.Invoke();
        Seconds(0.5);
    }
    std::string Text(const std::string& path) {
        return Child(path)->GetComponent<Platform::UI::Text>()->text();
    }
    // Every ad is watched to the end; the placement asked for is kept.
    void AdsReady() {
        // The reward is granted inside the call, so a click on the ad button has paid out by the
        // time Click returns. Unlike closes, placements is not emptied by Open and grows over the
        // whole test.
        adAdapter.player = [this](AdsType type, std::function<void()> rewarded) {
            placements.push_back(type);
            rewarded();
        };
    }

    Game::Config::GameConfig config;
    std::unique_ptr<Game::GameManager> gm;
    Game::Level::UtilityController utility;
    Game::Services::AdsManager* ads = nullptr;
    TestDoubles::ScriptedAdAdapter adAdapter;
    std::vector<std::string> alerts;
    std::vector<std::pair<bool, bool>> closes;
    std::vector<AdsType> placements;
};

// Placement is asked directly, with no popup open. The toilet refill is listed twice because the
// same kind has one placement when offered in the world and another when opened from the UI.
TEST_F(BonusPopup, EachKindAsksForItsOwnAdPlacement) {
    struct Case {
        BonusViewType type;
        bool fromUI;
        AdsType placement;
    };
    const Case cases[] = {
        {BonusViewType::BonusCash, false, AdsType::Bonus_Cash},
        {BonusViewType::BuffSpeed, false, AdsType::Item_Movespd},
        {BonusViewType::RefillToilet, false, AdsType::Refill_Toilet},
        {BonusViewType::RefillToilet, true, AdsType::RefillUI_Toilet},
        {BonusViewType::RefillSauna, true, AdsType::RefillUI_Sauna},
        {BonusViewType::RefillTea, false, AdsType::Refill_TeaRoom},
        {BonusViewType::VIPCustomer, false, AdsType::VIP_Client},
        {BonusViewType::BuffCarry, false, AdsType::Item_Carry},
        {BonusViewType::BuffSpeedStaff, false, AdsType::Staff_Movespd},
        {BonusViewType::CollectAllCoins, false, AdsType::Collect_Coin},
        {BonusViewType::WakeAllStaff, false, AdsType::Awake_Staff},
    };
    for (const Case& c : cases) {
        // Puts the kind's number into a failure message, since the rows share one expectation
        // line.
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(UIAdsRewardPopup::Placement(c.type, c.fromUI, false), c.placement);
    }
    // The last argument moves the speed buff from Item_Movespd to Item_Unicorn. A popup without a
    // kind has no placement at all, which is told apart from a real one by the empty optional.
    EXPECT_EQ(UIAdsRewardPopup::Placement(BonusViewType::BuffSpeed, false, true), AdsType::Item_Unicorn);
    EXPECT_EQ(UIAdsRewardPopup::Placement(BonusViewType::None, false, false), std::nullopt);
}

TEST_F(BonusPopup, FreeCashByAdIsAddedAndListedInTheRewardPopup) {
    AdsReady();
    auto* popup = Open(BonusViewType::BonusCash);
    ASSERT_NE(popup, nullptr);
    // Asked from the game's own calculation, so the test holds whatever the amount is. SetUp
    // leaves the cash at 0, so the balance after the claim must equal exactly this amount.
    const int amount = Orl::OrlUtil::GetCashRwAdsAmount();
    // The world's coin sheet ships, so the cash tag names its picture.
    EXPECT_EQ(Text("Reward"), "+" + std::to_string(amount) + " <sprite name=\"Sprites/CashIcon\">");
    Click("Buttons/BtnAds");
    EXPECT_EQ(placements, std::vector<AdsType>{AdsType::Bonus_Cash});
    EXPECT_EQ(gm->Model->MoorvaleCash(), amount);
    EXPECT_EQ(closes, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_EQ(popup->VisibilityState(), VisibilityState::Hidden);
    // Claiming hides the offer and opens the reward list in its place. Only the first row is
    // checked, so further rows may follow the cash.
    auto* rewards = dynamic_cast<Game::UI::UIRewardPopup*>(Popup("Rewards"));
    ASSERT_NE(rewards, nullptr);
    auto rows = rewards->List()->AllUIItems();
    ASSERT_GE(rows.size(), 1u);
    EXPECT_EQ(rows[0]->ItemInfo()->Type, Orl::OrlItemType::Cash);
    EXPECT_EQ(rows[0]->ItemInfo()->Count, amount);
}

TEST_F(BonusPopup, GemsPayTheirPriceAndReportIt) {
    struct Case {
        BonusViewType type;
        const char* button;
        int price;
    };
    // Both cases start from 10 gems: the staff buff costs 6 and leaves 4, and collecting the coins
    // costs 3 and leaves 7. The two kinds also use different button rows, hence the path in each
    // case.
    for (const Case c : {Case{BonusViewType::BuffSpeedStaff, "ButtonsWithInfo/BtnGemInfo", 6},
                         Case{BonusViewType::CollectAllCoins, "Buttons/BtnGem", 3}}) {
        SCOPED_TRACE(c.price);
        gm->Model->Gem = 10;
        utility.RemainBuffSpeedStaffTime = 0;
        Open(c.type);
        Click(c.button);
        EXPECT_EQ(gm->Model->Gem, 10 - c.price);
        EXPECT_EQ(closes, (std::vector<std::pair<bool, bool>>{{true, true}}));
        EXPECT_TRUE(alerts.empty());
    }
    EXPECT_EQ(utility.BuffSpeedStaffMultiplier(), 2.0f) << "the staff buff was switched on";
}

TEST_F(BonusPopup, TooFewGemsOrNoAdGrantNothing) {
    // One gem short of the price of 6, the closest balance that must still be refused.
    gm->Model->Gem = 5;
    auto* popup = Open(BonusViewType::BuffSpeedStaff);
    EXPECT_EQ(Text("ButtonsWithInfo/BtnGemInfo/Price"), "6");
    // The same buff is offered for three minutes by ad and ten minutes for gems.
    EXPECT_EQ(Text("ButtonsWithInfo/AdsInfo/Text"), "03:00");
    EXPECT_EQ(Text("ButtonsWithInfo/GemInfo/Text"), "10:00");
    // No Shop is registered yet, so the refusal can only raise an alert. The popup never hides,
    // and therefore nothing is reported to the caller.
    Click("ButtonsWithInfo/BtnGemInfo");
    EXPECT_EQ(gm->Model->Gem, 5) << "nothing charged";
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(popup->VisibilityState(), VisibilityState::Shown) << "no shop to go to: the offer stays";
    EXPECT_TRUE(closes.empty());

    // With a shop (any popup template stands in; only its parameter is read) it hides for the
    // shop's gem page, reporting a decline, and comes back with the same offer when the shop closes.
    manager->database.database.push_back({"Shop", "Prefab/UI/Control", nullptr});
    // The same click as before, but now the manager knows a Shop to open.
    Click("ButtonsWithInfo/BtnGemInfo");
    EXPECT_EQ(popup->VisibilityState(), VisibilityState::Hidden);
    EXPECT_EQ(closes, (std::vector<std::pair<bool, bool>>{{false, false}}));
    auto shop = std::dynamic_pointer_cast<Game::Shop::UIShopPopup::Param>(Popup("Shop")->Parameter());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->openShopItem, Game::Shop::ShopItem::Gem);
    // Exactly the price: a balance equal to it is enough, and the purchase below leaves 0.
    gm->Model->Gem = 6;
    UIManager::HidePopup("Shop", true);
    // The popup standing in is not the real shop, so the test runs the close callback from the
    // parameter itself. That call is what brings the offer back.
    shop->OnCloseCallBack();
    Seconds(0.5);
    EXPECT_EQ(popup->VisibilityState(), VisibilityState::Shown);
    EXPECT_TRUE(Child("ButtonsWithInfo")->activeSelf()) << "the staff buff's offer again";
    Click("ButtonsWithInfo/BtnGemInfo");
    EXPECT_EQ(gm->Model->Gem, 0);
    // Both reports belong to one Open: the decline when the player left for the shop, then the
    // purchase after the return. A caller has to expect the callback once for each hide, not once
    // for each offer.
    EXPECT_EQ(closes, (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}}));

    alerts.clear();
    // Without a player the adapter has no ad to give. The alerts were emptied just before, so the
    // count of one below belongs to this click.
    adAdapter.player = nullptr;
    popup = Open(BonusViewType::CollectAllCoins);
    Click("Buttons/BtnAds");
    EXPECT_EQ(alerts.size(), 1u) << "no ad ready";
    EXPECT_EQ(popup->VisibilityState(), VisibilityState::Shown) << "it stays open for another choice";
    EXPECT_TRUE(closes.empty());
}

TEST_F(BonusPopup, ChemicalsComeWithEveryBonusButTheEventsOwnItemAndOnlyDuringAnEvent) {
    // The manager has to exist for an event to be running at all; the loop then switches the event
    // on and off through its flag.
    auto* liveOps = Platform::GameObject::Create("LiveOps")->AddComponent<Game::LiveOps::LiveOpsManager>();
    AdsReady();
    struct Case {
        bool event;
        BonusViewType type;
        int chemicals, poison;
        bool chemicalIcon;
    };
    // An ordinary bonus during an event adds 10 chemicals. The event's own item gives 3 poison and
    // no chemicals, and without an event neither count moves.
    for (const Case c : {Case{true, BonusViewType::CollectAllCoins, 10, 0, true},
                         Case{true, BonusViewType::BonusLiveOpsItem1, 0, 3, false},
                         Case{false, BonusViewType::CollectAllCoins, 0, 0, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        liveOps->_isLiveOpsAvailable = c.event;
        // Both counts are saved in the model and would carry over from one case to the next.
        gm->Model->SaveChemicalCount(0);
        gm->Model->SavePoisonCount(0);
        Open(c.type);
        // Looked at before the click, while the offer is still on screen, because claiming hides
        // it.
        EXPECT_EQ(Child("Chemical")->activeSelf(), c.chemicalIcon);
        Click("Buttons/BtnAds");
        EXPECT_EQ(gm->Model->LoadChemicalCount(), c.chemicals);
        EXPECT_EQ(gm->Model->LoadPoisonCount(), c.poison);
        // The claim leaves the reward list open; it is put away so that the next offer does not
        // open with it still showing.
        UIManager::HidePopup("Rewards", true);
    }
}

TEST_F(BonusPopup, ClosingDeclinesOnceAndACachedPopupSetsItsRowsForEachKind) {
    // A timed buff uses the row with durations and shows the time badge. The refill opened later
    // has no duration, so it needs the other row and no badge.
    auto* popup = Open(BonusViewType::BuffCarry);
    EXPECT_TRUE(Child("ButtonsWithInfo")->activeSelf());
    EXPECT_FALSE(Child("Buttons")->activeSelf());
    EXPECT_TRUE(Child("TimeBadge")->activeSelf());
    Click("BtnClose");
    popup->OnCloseClick();  // a second close during the hide
    Seconds(0.5);
    // Two close requests, one report: the caller must not hear a second decline.
    EXPECT_EQ(closes, (std::vector<std::pair<bool, bool>>{{false, false}}));

    Open(BonusViewType::RefillToilet);
    EXPECT_FALSE(Child("ButtonsWithInfo")->activeSelf()) << "the cached popup redraws its rows";
    EXPECT_TRUE(Child("Buttons")->activeSelf());
    EXPECT_FALSE(Child("TimeBadge")->activeSelf());
}

}  // namespace
