// Area rules: an area waits for its hotel level, shows its lock only when close to reach, is
// bought with cash and carried supplies, and its remaining price survives a restart.
#include <gtest/gtest.h>

#include "game/level/places/areas/AreaController.h"
#include "game/level/places/areas/AreaPurchasedState.h"
#include "game/level/places/areas/AreaReadyToPurchaseState.h"
#include "game/level/places/areas/AreaWaitForLevelState.h"
#include "tests/game/level/LevelFixture.h"

using namespace Game::Level;

namespace {

// Builds areas without views, starts them together and watches which state each one is in as the
// level rises, cash is paid and supplies arrive. An area goes from waiting, to ready, to
// purchased, and one that is already affordable by level skips the waiting. Tests set the level
// and any saved progress before the start, because that is when areas pick their first state and
// resume old payments. Each number in the supplies list becomes one toilet paper entry with that
// amount.
Game::Config::AreaConfig Area(int number, int targetLvl, int price, std::vector<int> supplies = {}) {
    Game::Config::AreaConfig c;
    c.Number = number;
    c.TargetLvl = targetLvl;
    c.PricePurchase = price;
    for (int n : supplies) c.ListInventoryAmount.push_back({Game::Config::InventoryType::ToiletPaper, n});
    return c;
}

class AreaStatesTest : public LevelTest::LevelFixture {
protected:
    std::vector<std::unique_ptr<AreaController>> areas;
    // The fixture owns the controller and the game manager gets only a raw pointer. Its caches are
    // dropped because the list has changed. Starting is left to StartAll, so that each area finds
    // the full list.
    AreaController& Add(const Game::Config::AreaConfig& cfg) {
        areas.push_back(std::make_unique<AreaController>(nullptr, cfg, 1, *context));
        gm->Areas.push_back(areas.back().get());
        gm->InvalidateCaches();
        return *areas.back();
    }
    void StartAll() {
        for (auto& a : areas) a->Initialize();
    }
    // Each call stands for one tick of the player on the buy spot.
    void Pay(AreaController& a, int calls) {
        for (int i = 0; i < calls; ++i) a.ItemBuyUpdate()->FirePlayerOnItem(0.25f);
    }
    // Areas are disposed while the level still exists, and the manager's raw pointers are cleared
    // before the controllers are freed.
    void TearDown() override {
        for (auto& a : areas) a->Dispose();
        gm->Areas.clear();
        areas.clear();
        LevelFixture::TearDown();
    }
};

template <class S>
bool In(const AreaController& a) {
    return dynamic_cast<S*>(a.CurrentState()) != nullptr;
}

TEST(AreaLock, ShowsOnlyForAreasCloseToReach) {
    // The rows fit a reach of one level below level 3 and of two from level 3 on: at 2, target 4
    // is hidden, while at 3, target 5 shows.
    struct Case {
        int lvl, target;
        bool shown;
    } cases[] = {{1, 2, true}, {1, 3, false}, {2, 3, true}, {2, 4, false},
                 {3, 5, true}, {3, 6, false}, {4, 6, true}, {5, 9, false}};
    for (const auto& c : cases)
        EXPECT_EQ(AreaWaitForLevelState::ShowsLock(c.lvl, c.target), c.shown)
            << "level " << c.lvl << " target " << c.target;
}

TEST_F(AreaStatesTest, AreaOneIsBoughtAndTheOthersWaitForTheirLevel) {
    auto& a1 = Add(Area(1, 0, 0));
    auto& a2 = Add(Area(2, 2, 100));
    auto& a3 = Add(Area(3, 4, 500));
    StartAll();
    EXPECT_TRUE(In<AreaPurchasedState>(a1));
    EXPECT_TRUE(In<AreaWaitForLevelState>(a2));
    EXPECT_TRUE(a2.Model.IsLocked);
    LevelTest::LogCapture log;
    int bubbles = 0;
    // Kept in a variable so that the same delegate can be removed again; it refers to locals of
    // this test.
    auto onNeed = Platform::Delegate<void(Platform::Vector3, int)>([&](Platform::Vector3, int lvl) {
        EXPECT_EQ(lvl, 2);
        ++bubbles;
    });
    gm->ON_NOTIFICATION_NEED_LVL() += onNeed;
    Pay(a2, 1);
    EXPECT_EQ(bubbles, 1) << "a waiting area tells the player the level it needs";
    EXPECT_EQ(gm->Model->MoorvaleCash(), 100) << "and takes no cash";
    gm->ON_NOTIFICATION_NEED_LVL() -= onNeed;
    // The level is saved before the event fires, so a listener that reads the model finds 2.
    gm->Model->SaveLvl(2);
    gm->FireLevelChanged(2);
    EXPECT_TRUE(In<AreaReadyToPurchaseState>(a2));
    EXPECT_TRUE(In<AreaWaitForLevelState>(a3));
    EXPECT_FALSE(gm->IsAreaUnlocked(2));
}

TEST_F(AreaStatesTest, CashAndSuppliesBuyTheAreaAndTheRestIsSavedOnTheWay) {
    gm->Model->SaveLvl(2);
    Add(Area(1, 0, 0));
    auto& a2 = Add(Area(2, 2, 100, {2}));
    StartAll();
    ASSERT_TRUE(In<AreaReadyToPurchaseState>(a2));
    // One entry of two units gives two items, each delivered separately.
    ASSERT_EQ(a2.ListInventoryArea.size(), 2u);
    int bought = 0;
    auto onBought = Platform::Delegate<void(AreaController*)>([&](AreaController*) { ++bought; });
    gm->AREA_PURCHASED() += onBought;
    // More calls than the price needs; the extra ones must not push it below 0.
    Pay(a2, 40);
    EXPECT_EQ(a2.Model.PricePurchase, 0);
    EXPECT_EQ(gm->Model->LoadPlacePurchaseProgress(a2.Model.ID), "0_2") << "cash paid, two supplies owed";
    EXPECT_FALSE(a2.Model.IsPurchased) << "the supplies are still owed";
    a2.ListInventoryArea[0]->FireItemFinished();
    EXPECT_EQ(gm->Model->LoadPlacePurchaseProgress(a2.Model.ID), "0_1");
    a2.ListInventoryArea[1]->FireItemFinished();
    EXPECT_TRUE(a2.Model.IsPurchased);
    EXPECT_TRUE(gm->IsAreaUnlocked(2));
    EXPECT_EQ(bought, 1);
    EXPECT_TRUE(In<AreaPurchasedState>(a2));
    // Buying removes the progress record, so nothing is left to resume.
    EXPECT_EQ(gm->Model->LoadPlacePurchaseProgress(a2.Model.ID), "");
    gm->AREA_PURCHASED() -= onBought;
}

TEST_F(AreaStatesTest, ASavedPartialPaymentResumesAndJunkIsCleared) {
    gm->Model->SaveLvl(2);
    // The record is the price left, then the units left for each kind: 40 of 100 cash and 1 of 3
    // rolls. It has to be there before StartAll.
    Platform::PlayerPrefs::SetString("PurchaseProgressHotel1Area2", "40_1");
    Add(Area(1, 0, 0));
    auto& a2 = Add(Area(2, 2, 100, {3}));
    // Not a number, so the area falls back to its full price, logs the key and writes a new
    // record. With no supplies, that record is just "500".
    Platform::PlayerPrefs::SetString("PurchaseProgressHotel1Area3", "lots");
    auto& a3 = Add(Area(3, 2, 500));
    LevelTest::LogCapture log;
    StartAll();
    EXPECT_EQ(a2.Model.PricePurchase, 40);
    EXPECT_EQ(a2.ListInventoryArea.size(), 1u);
    EXPECT_EQ(a3.Model.PricePurchase, 500);
    EXPECT_TRUE(log.Has("PurchaseProgressHotel1Area3"));
    EXPECT_EQ(gm->Model->LoadPlacePurchaseProgress("Hotel1Area3"), "500") << "rewritten from the full price";
}

}  // namespace
