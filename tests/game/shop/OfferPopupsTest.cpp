// The growth fund, its ticket packs, the endless offer and the live event's offer from the shipped
// templates, driven by taps on their buttons against the embedded server: what a cell shows is what
// its claim grants, paid tracks open only with their ticket bought through the sheet, the endless
// chain is walked node by node to its end, and a pack bought once is not sold again.
#include <gtest/gtest.h>

#include "game/hud/GamePlayHudView.h"
#include "game/liveops/LiveOpsManager.h"
#include "game/progression/PrestigeManager.h"
#include "game/shop/EndlessOfferRewardItem.h"
#include "game/shop/MoorvaleFundController.h"
#include "game/shop/UIEndlessOfferPopup.h"
#include "game/shop/UIFundGroupItem.h"
#include "game/shop/UIFundItem.h"
#include "game/shop/UIFundPackItem.h"
#include "game/shop/UIFundPackPopup.h"
#include "game/shop/UIFundPopup.h"
#include "game/shop/UIFundRewardItem.h"
#include "game/shop/UIFundSilverPopup.h"
#include "game/shop/UILiveOpOfferPopup.h"
#include "game/ui/UIDoJumpManager.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/pool/BriskoObjectPool.h"
#include "kit/utils/DateUtils.h"
#include "tests/game/shop/ShopPopupSupport.h"
#include "tests/game/ui/LevelCameraSupport.h"

namespace {

using Dask::UI::UIManager;
using Dask::UI::VisibilityState;
using Game::Shop::EndlessOfferRewardItem;
using Game::Shop::FundPackType;
using Game::Shop::MoorvaleFundController;
using Game::Shop::UIFundItem;
using Game::Shop::UIFundPopup;

// Opens each offer popup through UIManager, works its buttons or click handlers, lets time run
// with Seconds and then compares what the cells show with what the model, the fund or the live ops
// manager recorded. A paid step goes from a buy button to the purchase sheet, where BuyAtSheet
// confirms it, and the grant then reaches the model and the popups. Model, store, order count,
// alerts and the `tamper` hook are shared with the base fixture. The three managers are
// singletons, so they are reset before a test creates its own and again after it. Helpers that
// return a value use EXPECT, and their callers assert on the result.
class OfferPopupsTest : public ShopTest::ShopPopupFixture {
protected:
    void SetUp() override {
        ShopPopupFixture::SetUp();
        // The resets come before the new components are created, so a test meets only its own
        // instances.
        MoorvaleFundController::ResetForTests();
        Game::Progression::PrestigeManager::ResetForTests();
        Game::LiveOps::LiveOpsManager::ResetForTests();
        fund = Platform::GameObject::Create("Fund")->AddComponent<MoorvaleFundController>();
        Platform::GameObject::Create("Prestige")->AddComponent<Game::Progression::PrestigeManager>();
        liveOps = Platform::GameObject::Create("LiveOps")->AddComponent<Game::LiveOps::LiveOpsManager>();
        // Init runs last, once the prestige and live ops components exist, so that it can find
        // them.
        fund->Init();
    }
    void TearDown() override {
        MoorvaleFundController::ResetForTests();
        Game::Progression::PrestigeManager::ResetForTests();
        Game::LiveOps::LiveOpsManager::ResetForTests();
        ShopPopupFixture::TearDown();
    }
    // An inactive parent fails the check as well, so a button the player could not see is not
    // pressed. A failed ASSERT leaves only this helper and the calling test goes on. The half
    // second afterwards gives popups and redraws time to settle.
    void Press(Platform::UI::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->gameObject()->activeInHierarchy()) << button->gameObject()->name();
        button->onClick.Invoke();
        Seconds(0.5);
    }
    void BuyAtSheet() {
        ASSERT_TRUE(SheetShows()) << "the store asks through the game's own sheet";
        Tap("PurchaseSheet", "Container/BtnBuy");
    }
    // A popup that has been hidden can still exist, so a missing one and a hidden one both count
    // as not shown. Any other state, such as one between shown and hidden, counts as shown.
    bool Shows(const std::string& popup) {
        auto* p = Popup(popup);
        return p && p->VisibilityState() != VisibilityState::Hidden;
    }
    // Returns null when the popup is missing or of another type, so callers assert on the result
    // before using it.
    UIFundPopup* OpenFund() {
        EXPECT_TRUE(UIManager::ShowPopup("MoorvaleFund", std::make_shared<UIFundPopup::Param>()));
        Seconds(0.5);
        return dynamic_cast<UIFundPopup*>(Popup("MoorvaleFund"));
    }
    // Gives 0 when no item has the type, so an expected total stays right for a cell that grants
    // none of it.
    static int Sum(const std::vector<Orl::OrlItem>& items, Orl::OrlItemType type) {
        int n = 0;
        for (const auto& i : items)
            if (i.Type == type) n += i.Count;
        return n;
    }

    MoorvaleFundController* fund = nullptr;
    Game::LiveOps::LiveOpsManager* liveOps = nullptr;
};

TEST_F(OfferPopupsTest, FundRowsAreClaimedOnAllThreeTracksOnceTheirTicketIsBought) {
    auto* popup = OpenFund();
    ASSERT_NE(popup, nullptr);
    ASSERT_GE(popup->ItemCount(), 3) << "the skin and no-ads rows, then the ladder";
    // Rows 0 and 1 are the skin and no-ads rows, which makes index 2 the first row of the ladder.
    auto* row = popup->GroupItem(2);
    ASSERT_NE(row, nullptr) << "the first ladder row is in sight";
    auto* copper = row->CopperItem();
    auto* silver = row->SilverItem();
    auto* gold = row->GoldItem();
    ASSERT_TRUE(copper && silver && gold);
    EXPECT_TRUE(copper->IsClaimable()) << "copper is free and level 1 is reached";
    EXPECT_TRUE(silver->IsLocked() && gold->IsLocked()) << "paid tracks wait for their ticket";

    // A cell shows every reward its claim grants, and the claim grants exactly that, once.
    const auto shown = copper->Items();
    ASSERT_FALSE(shown.empty());
    // The balance is read before the press and the cell's items were copied before it, so the gain
    // is compared with what was on show at that moment.
    const int cash = gm->Model->MoorvaleCash();
    Press(copper->ClaimButton());
    EXPECT_EQ(gm->Model->MoorvaleCash(), cash + Sum(shown, Orl::OrlItemType::Cash));
    EXPECT_TRUE(copper->IsChecked());
    // The handler is called directly, past the button, so it is the claim itself that must refuse
    // a second grant.
    copper->OnClaimReward();
    EXPECT_EQ(gm->Model->MoorvaleCash(), cash + Sum(shown, Orl::OrlItemType::Cash)) << "claimed once";
    silver->OnClaimReward();
    EXPECT_TRUE(fund->ClaimList(FundPackType::Silver).empty()) << "no ticket, no silver claim";

    // The locked silver cell sells the tickets; the combined pack opens both paid tracks.
    ASSERT_NE(silver->transform()->Find("BtnBuy"), nullptr);
    Press(silver->transform()->Find("BtnBuy")->gameObject()->GetComponent<Platform::UI::Button>());
    auto* packs = dynamic_cast<Game::Shop::UIFundPackPopup*>(Popup("FundPopup"));
    ASSERT_TRUE(packs && Shows("FundPopup"));
    Game::Shop::UIFundPackItem* both = nullptr;
    // Slots may be empty, hence the null check. There is no break, so the last pack that opens
    // both tracks would win.
    for (auto& item : packs->PackList())
        if (item.Get() && item.Get()->FundPackType() == FundPackType::SilverGold) both = item.Get();
    ASSERT_NE(both, nullptr);
    ASSERT_NE(both->FundRecord(), nullptr);
    EXPECT_EQ(both->RewardItems().size(), 3u) << "cash, gems and clover of the ladders it opens";
    Press(both->BuyButton());
    BuyAtSheet();
    // The combined pack is looked up with world 0, while the single tickets in a later test are
    // looked up with world 1.
    EXPECT_TRUE(MoorvaleFundController::HasPurchasedPack(FundPackType::SilverGold, 0));
    EXPECT_FALSE(Shows("FundPopup")) << "the grant path closes the ticket packs";
    EXPECT_TRUE(silver->IsClaimable() && gold->IsClaimable()) << "the open fund follows the grant";

    const int gems = gm->Model->Gem;
    // Both lists are copied before either claim, since claiming may change what the cells hold.
    const auto silverShown = silver->Items();
    const auto goldShown = gold->Items();
    Press(silver->ClaimButton());
    Press(gold->ClaimButton());
    // One check covers both claims: the gems of the silver cell and of the gold cell must both
    // have arrived.
    EXPECT_EQ(gm->Model->Gem,
              gems + Sum(silverShown, Orl::OrlItemType::Gem) + Sum(goldShown, Orl::OrlItemType::Gem));
    // Claims are listed by level counted from 1, so the first ladder row appears as 1 although
    // Setup counts its rows from 0.
    EXPECT_EQ(fund->ClaimList(FundPackType::Silver), std::vector<int>{1});
    EXPECT_EQ(fund->ClaimList(FundPackType::Gold), std::vector<int>{1});
    // False is the expected answer once all three cells of the reached row are claimed, so do not
    // read the name as true for that state.
    EXPECT_FALSE(fund->CheckAllRewardClaimed()) << "every reached row is claimed";

    // Owned now: the ticket packs show the check mark and sell nothing.
    ASSERT_TRUE(Game::Shop::UIFundPackPopup::Open(1));
    Seconds(0.5);
    const int orders = Orders();
    // `both` was found during the first showing and is used again, so the popup has to keep its
    // pack items between showings. Calling the handler directly tests the refusal itself and not
    // merely whether a button is visible.
    both->OnBuyTicketPackClick();
    Seconds(0.5);
    EXPECT_EQ(Orders(), orders);
    EXPECT_FALSE(alerts.empty()) << "the already-purchased alert";
}

TEST_F(OfferPopupsTest, TheFundsTopBarShowsTheWalletAndClaimedRewardsFlyToItsCounters) {
    // The fixture does not reset this manager, so the test does it at both ends. The one here also
    // covers an earlier test that left at a failed ASSERT before reaching its last line.
    Game::UI::UIDoJumpManager::ResetForTests();
    auto* pool = UITest::CreateFlyingIconPool();
    Platform::GameObject::Create("Flight")->AddComponent<Game::UI::UIDoJumpManager>()->SetPool(pool);
    // A starting balance other than 0 shows that the bar reads the wallet and not a default text.
    gm->Model->Gem = 7;
    auto* popup = OpenFund();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->TopBar(), nullptr) << "the fund has its own copy of the top bar";
    Seconds(1.5);
    EXPECT_EQ(Label("MoorvaleFund", "TopBar/Gem/Value"), "7");

    auto* copper = popup->GroupItem(2)->CopperItem();
    ASSERT_NE(copper, nullptr);
    const auto shown = copper->Items();
    std::map<Platform::UI::RectTransform*, int> expected;
    for (const auto& item : shown)
        if (auto* target = copper->FlightTarget(item.Type)) expected[target] += std::min(item.Count, 10);
    ASSERT_FALSE(expected.empty()) << "the first row grants something that flies";
    for (auto& [target, n] : expected)
        EXPECT_TRUE(target->IsChildOf(popup->TopBar()->transform())) << "icons land on the popup's bar";
    constexpr Platform::Vector3 kParked{9999, 9999, 0};
    // Every pooled icon is parked far off screen first, so one found at a counter later must have
    // flown there.
    for (int i = 0; i < pool->container()->childCount(); ++i)
        pool->container()->GetChild(i)->SetPosition(kParked);
    Press(copper->ClaimButton());
    Seconds(1.5);
    std::map<Platform::UI::RectTransform*, int> landed;
    for (int i = 0; i < pool->container()->childCount(); ++i) {
        const auto at = pool->container()->GetChild(i)->position();
        // An icon counts as landed within 0.01 of a counter. It is compared with each expected
        // counter, so two counters at the same place would both count it.
        for (auto& [target, n] : expected)
            if (Platform::Vector3::Distance(at, target->position()) < 1e-2f) ++landed[target];
    }
    // The maps must match exactly: a counter no icon reached fails, and so does one icon too many.
    EXPECT_EQ(landed, expected) << "at most ten icons of each reward, each at its own counter";
    if (Sum(shown, Orl::OrlItemType::Gem) > 0)
        EXPECT_EQ(Label("MoorvaleFund", "TopBar/Gem/Value"),
                  std::to_string(7 + Sum(shown, Orl::OrlItemType::Gem)));
    EXPECT_NE(Label("MoorvaleFund", "TopBar/Cash/Value"), "0") << "the bar counts the claimed cash";

    // Hidden, the bar no longer follows the level's wallet.
    UIManager::HidePopup("MoorvaleFund");
    Seconds(0.5);
    // Read only after the hide has had half a second, so the text has settled before the wallet
    // changes.
    const auto before = Label("MoorvaleFund", "TopBar/Gem/Value");
    gm->Model->Gem += 100;
    // Writing the field alone announces nothing, so SetChanged follows it. A bar still listening
    // would then show 100 more.
    gm->Model->SetChanged();
    Seconds(1.5);
    EXPECT_EQ(Label("MoorvaleFund", "TopBar/Gem/Value"), before);
    Game::UI::UIDoJumpManager::ResetForTests();
}

TEST_F(OfferPopupsTest, APrestigeLevelPastTheLadderShowsNeitherALockNorAClaim) {
    auto* popup = OpenFund();
    ASSERT_NE(popup, nullptr);
    // Ladder rows count from 0, so the size is the first index past the end: a ladder of 30 rows
    // has 0 to 29, and 30 has no record.
    const int ladder =
        static_cast<int>(MoorvaleFundController::GetConfigByType(FundPackType::Copper, 1).size());
    // A row set up for the first level past the world's ladder.
    auto* row = popup->GroupItem(2);
    ASSERT_NE(row, nullptr);
    row->Setup(ladder);
    for (auto* cell : {row->CopperItem(), row->SilverItem(), row->GoldItem()}) {
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->Items().empty());
        // With no record behind the cell all three states must be off; a lock or a claim would
        // promise a reward that does not exist.
        EXPECT_FALSE(cell->IsLocked() || cell->IsChecked() || cell->IsClaimable());
        // The redraw gets the cell's own pack type, so it is aimed at this very cell and not at
        // another track.
        cell->UnlockItemUI(cell->PackType());
        EXPECT_FALSE(cell->IsChecked()) << "a redraw does not mark it claimed";
    }
    // Set up for a ladder level again, the row is claimable as before.
    row->Setup(0);
    // The empty state must not stick: the same row object has to recover fully when it is set up
    // for a real level.
    EXPECT_TRUE(row->CopperItem()->IsClaimable());
}

TEST_F(OfferPopupsTest, TheSinglePackPopupSellsOneTicketAtTheStoreAndOnlyOnTheServersWord) {
    using Game::Shop::UIFundSilverPopup;
    auto open = [this](FundPackType type) {
        auto param = std::make_shared<UIFundSilverPopup::Param>();
        param->FundPackType = type;
        param->World = 1;
        EXPECT_TRUE(UIManager::ShowPopup("FundSilverPopup", param));
        Seconds(0.5);
        return dynamic_cast<UIFundSilverPopup*>(Popup("FundSilverPopup"));
    };
    // The same popup is opened for gold and then for silver, so the second round also shows that
    // the gold artwork is switched off again.
    for (const auto type : {FundPackType::Gold, FundPackType::Silver}) {
        SCOPED_TRACE(static_cast<int>(type));
        auto* popup = open(type);
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->FundRecord(), nullptr);
        // The popup's parameter and the shop record use different enums, so the expected value is
        // mapped by hand.
        EXPECT_EQ(popup->FundRecord()->PackType, type == FundPackType::Gold
                                                     ? Orl::Config::PackageType::Gold
                                                     : Orl::Config::PackageType::Silver);
        const bool gold = type == FundPackType::Gold;
        EXPECT_EQ(Child("FundSilverPopup", "Container/GoldTicket")->activeSelf(), gold);
        EXPECT_EQ(Child("FundSilverPopup", "Container/GoldBg")->activeSelf(), gold);
        EXPECT_EQ(Child("FundSilverPopup", "Container/SilverTicket")->activeSelf(), !gold);
        // Both tickets share one title key, so the expected title does not depend on the type.
        EXPECT_EQ(Label("FundSilverPopup", "Container/Title"),
                  Dask::Localization::TextLocalizer::GetString(
                      "txtFund1Title", Dask::Localization::LocalizationCategory::Fund));
        EXPECT_NE(Label("FundSilverPopup", "Container/BtnBuy/Price"), "");
        // The cash, gem and clover sums of the track's ladder, one line each.
        const auto ladder = MoorvaleFundController::GetConfigByType(type, 1);
        ASSERT_EQ(popup->RewardItems().size(), 3u);
        // The order has to match the popup's reward lines: cash, gems, clover. Index i below pairs
        // a sum with its line.
        const int sums[] = {Orl::Config::ConfigFund::GetPackCoinSumOfType(ladder),
                            Orl::Config::ConfigFund::GetPackGemSumOfType(ladder),
                            Orl::Config::ConfigFund::GetPackCloverSumofType(ladder)};
        for (int i = 0; i < 3; ++i) {
            auto* amount = popup->RewardItems()[i].Get()->transform()->Find("Amount");
            ASSERT_NE(amount, nullptr);
            // The amount is compared only for a sum above 0; a line without a reward may show
            // anything here.
            if (sums[i] > 0)
                EXPECT_EQ(amount->gameObject()->GetComponent<Platform::UI::Text>()->text(),
                          std::to_string(sums[i]));
        }
        // The popup is hidden and given time to go, so the next round opens it afresh with its new
        // parameter.
        UIManager::HidePopup("FundSilverPopup");
        Seconds(0.5);
    }

    // A receipt altered on its way is refused by the server: nothing is owned.
    tamper = [](const std::string& name, nlohmann::json& arg) {
        // The hook sees calls by name and leaves the others as they are. The receipt is JSON kept
        // as a string inside the JSON argument, so it is parsed, changed and written back as text.
        // Only the product id differs from what was issued.
        if (name != "ShopGrantPurchase") return;
        auto receipt = nlohmann::json::parse(arg["Receipt"].get<std::string>());
        receipt["ProductId"] = "com.moorvale.premium";
        arg["Receipt"] = receipt.dump();
    };
    open(FundPackType::Silver);
    Tap("FundSilverPopup", "Container/BtnBuy");
    EXPECT_FALSE(Shows("FundSilverPopup")) << "the popup goes as the purchase starts";
    BuyAtSheet();
    // Two things must hold after the refusal: the silver ticket paid for is not owned, and neither
    // is the product whose id was put in its place.
    EXPECT_FALSE(MoorvaleFundController::HasPurchasedPack(FundPackType::Silver, 1));
    EXPECT_FALSE(shop->HasPurchasedRemoveAdsPack()) << "the forged product was not granted either";

    // Bought as sold: the silver ticket of world 1, and no second sale.
    tamper = nullptr;
    store->Setting = Platform::StoreSheetSetting::Sheet;
    // Opening the popup again after the refusal also shows that the failed purchase does not block
    // a later one.
    open(FundPackType::Silver);
    Tap("FundSilverPopup", "Container/BtnBuy");
    BuyAtSheet();
    EXPECT_TRUE(MoorvaleFundController::HasPurchasedPack(FundPackType::Silver, 1));
    EXPECT_FALSE(MoorvaleFundController::HasPurchasedPack(FundPackType::Gold, 1));
    // Counted after the successful purchase, so an order made by the third attempt would show as a
    // difference.
    const int orders = Orders();
    open(FundPackType::Silver);
    Tap("FundSilverPopup", "Container/BtnBuy");
    EXPECT_EQ(Orders(), orders);
    EXPECT_FALSE(alerts.empty()) << "the already-purchased alert";
}

TEST_F(OfferPopupsTest, TheEndlessChainIsTakenNodeByNodeToItsEnd) {
    const int nodes = static_cast<int>(Orl::Config::ConfigManager::ConfigEndlessOffer.Records().size());
    // The test looks at the second node and needs several steps, so a shorter chain would leave
    // little to check.
    ASSERT_GT(nodes, 2);
    ASSERT_TRUE(UIManager::ShowPopup("EndlessOfferPopup",
                                     std::make_shared<Game::Shop::UIEndlessOfferPopup::Param>()));
    Seconds(2);
    auto* popup = dynamic_cast<Game::Shop::UIEndlessOfferPopup*>(Popup("EndlessOfferPopup"));
    ASSERT_NE(popup, nullptr);
    // The queue holds no more nodes than the popup has slots: 5 slots and 12 nodes would give 5,
    // while 5 slots and 3 nodes would give 3.
    ASSERT_EQ(static_cast<int>(popup->QueueNodes().size()), std::min(popup->SlotCount(), nodes));
    // Looked up again at each step, because taking a node moves the queue on and a kept pointer
    // would no longer be the front.
    auto front = [&] { return popup->QueueNodes().front().Get(); };
    auto* second = popup->QueueNodes()[1].Get();
    EXPECT_FALSE(front()->IsLockShown());
    EXPECT_TRUE(second->IsLockShown());

    // A tap on a locked node only punches it.
    second->OnClickNode();
    Seconds(0.6);
    EXPECT_EQ(liveOps->_endlessOfferProgress, 0);

    // The cancel path is tried once, at the first paid node, and the later paid nodes are bought
    // straight away.
    bool cancelledOnce = false;
    for (int step = 0; step < nodes; ++step) {
        SCOPED_TRACE(step);
        auto* node = front();
        ASSERT_NE(node, nullptr);
        ASSERT_NE(node->Record(), nullptr);
        ASSERT_EQ(node->Record()->Index, step) << "the front node is the next of the chain";
        // A negative ShopId marks a free node. It shows the free label and is taken by the tap
        // alone, with no purchase sheet.
        if (node->Record()->ShopId < 0) {
            EXPECT_EQ(node->PriceText(), Dask::Localization::TextLocalizer::GetString(
                                             "txtFree", Dask::Localization::LocalizationCategory::NONE));
            node->OnClickNode();
            Seconds(1);
            // The rewards popup opened by a free node is closed by hand, so that it is out of the
            // way for the next step.
            UIManager::HidePopup("Rewards");
        } else {
            if (!cancelledOnce) {
                // A cancelled purchase leaves the node in front and the progress where it was.
                node->OnClickNode();
                Seconds(0.5);
                Tap("PurchaseSheet", "Container/BtnCancel");
                EXPECT_EQ(liveOps->_endlessOfferProgress, step);
                cancelledOnce = true;
            }
            // After a cancel this is a second tap on the same node, which must still be for sale.
            node->OnClickNode();
            Seconds(0.5);
            BuyAtSheet();
        }
        Seconds(1);
        // Progress counts the nodes taken: 1 after step 0, and the full number of nodes after the
        // last step.
        EXPECT_EQ(liveOps->_endlessOfferProgress, step + 1);
    }
    EXPECT_FALSE(Shows("EndlessOfferPopup")) << "the last node closes the offer";
}

TEST_F(OfferPopupsTest, TheEventPackShowsItsWindowAndIsSoldOnce) {
    const int64_t now = Dask::Utils::DateUtils::UtcSecondNow();
    // The offer has been on show for 30 seconds. An eight-hour window then has 07:59:30 left,
    // which gives the 07:59 expected below.
    gm->Model->SaveLiveOpsOfferShowStart(now - 30);
    auto param = std::make_shared<Game::Shop::UILiveOpOfferPopup::Param>();
    bool closed = false;
    param->OnClosedCallback = [&closed] { closed = true; };
    ASSERT_TRUE(UIManager::ShowPopup("LiveOpsOfferPopup", param));
    Seconds(0.2);
    auto* popup = dynamic_cast<Game::Shop::UILiveOpOfferPopup*>(Popup("LiveOpsOfferPopup"));
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->Record(), nullptr);
    EXPECT_EQ(popup->TimerText(), "07:59");
    Seconds(1.0);
    // A second later the text has gained seconds. Only the first six characters are compared, so
    // the exact second on which the timer ticks does not matter.
    EXPECT_EQ(popup->TimerText().substr(0, 6), "07:59:");
    // Record() gives a const record, and the cast is there to call ListRewards on it.
    EXPECT_EQ(popup->RewardItems().size(),
              const_cast<Orl::Config::ConfigShopRecord*>(popup->Record())->ListRewards().size());

    const int gems = gm->Model->Gem;
    popup->OnClickBuyPack();
    Seconds(0.5);
    BuyAtSheet();
    EXPECT_GT(gm->Model->Gem, gems);
    // The model's own flag is what outlives the popup, so it is checked apart from the gems.
    EXPECT_TRUE(gm->Model->LoadLiveOpsOfferPurchased());
    EXPECT_FALSE(Shows("LiveOpsOfferPopup")) << "the grant path closes the offer";
    EXPECT_TRUE(closed);

    ASSERT_TRUE(
        UIManager::ShowPopup("LiveOpsOfferPopup", std::make_shared<Game::Shop::UILiveOpOfferPopup::Param>()));
    Seconds(0.5);
    const int orders = Orders();
    // The pointer from the first showing is used again, so the popup object has to be the same one
    // when it is reopened. The handler is called directly, so the refusal must come from it.
    popup->OnClickBuyPack();
    Seconds(0.5);
    EXPECT_EQ(Orders(), orders) << "a bought pack is not sold again";
    EXPECT_FALSE(alerts.empty());
}

}  // namespace
