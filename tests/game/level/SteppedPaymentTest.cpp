// The stepped payment of buy spots: the amount of each step, the spot's throttle, and one step
// against a real wallet.
#include <gtest/gtest.h>

#include <vector>

#include "game/level/places/entities/ItemController.h"
#include "game/level/places/entities/SteppedPayment.h"
#include "tests/game/level/LevelFixture.h"

using Game::Level::ItemController;
using Game::Level::ItemType;

namespace {

// Pays `price` from `wallet` the way a buy state does: one GetAmount per PLAYER_ON_ITEM.
std::vector<int> Steps(ItemController& spot, int wallet, int price, int maxSteps = 1000) {
    std::vector<int> out;
    while (wallet > 0 && price > 0 && maxSteps-- > 0) {
        const int a = spot.GetAmount(wallet, price);
        out.push_back(a);
        wallet -= a;
        price -= a;
    }
    return out;
}

TEST(GetAmount, StepsFollowThePriceAtTheFirstStepOfAPayment) {
    struct Case {
        int wallet, price;
        std::vector<int> expected;
    } cases[] = {
        // 1000: t = trunc(cbrt(1000) * 1.2) = 12, steps of 1000 / 15 = 66; the 16th pays the 10 left.
        {10000, 1000,
         [] {
             std::vector<int> v(15, 66);
             v.push_back(10);
             return v;
         }()},
        // A wallet smaller than the step pays itself out and stops.
        {30, 1000, {30}},
        // 5: t = 2, step 1, until the wallet is empty.
        {3, 5, {1, 1, 1}},
        // 8: t = 2, steps of 1.
        {100, 8, {1, 1, 1, 1, 1, 1, 1, 1}},
        // 100: t = 5, steps of 12; the ninth pays the 4 left.
        {1000, 100, {12, 12, 12, 12, 12, 12, 12, 12, 4}},
        // A price below the step's divisor (step 0) is paid at once.
        {50, 2, {1, 1}},
        // The wallet holds exactly the step.
        {66, 1000, {66}},
    };
    for (const auto& c : cases) {
        ItemController spot;
        SCOPED_TRACE("wallet " + std::to_string(c.wallet) + " price " + std::to_string(c.price));
        EXPECT_EQ(Steps(spot, c.wallet, c.price), c.expected);
    }
}

TEST(GetAmount, IsNeverBelowOneAndForgetsItsStepWhenAPaymentEnds) {
    ItemController spot;
    EXPECT_EQ(spot.GetAmount(0, 500), 1)
        << "callers do not ask with an empty wallet, but the answer is still 1";
    ItemController paying;
    EXPECT_EQ(paying.GetAmount(30, 1000), 30);
    EXPECT_EQ(paying.InitialPrice(), 1000) << "a payment cut short by the wallet keeps its step";
    EXPECT_EQ(paying.GetAmount(10000, 970), 66);
    // The step covering the rest clears the stored price: a resumed payment starts afresh.
    ItemController finishing;
    EXPECT_EQ(finishing.GetAmount(100, 5), 1);
    (void)Steps(finishing, 100, 4);
    EXPECT_EQ(finishing.InitialPrice(), -1);
    EXPECT_EQ(finishing.GetAmount(10000, 1000), 66) << "a new payment computes its own step";
}

TEST(PlayerOnItem, IsRaisedAtMostEveryFifthOfASecondOfFrameTime) {
    ItemController spot;
    int raised = 0;
    auto onItem = Platform::Delegate<void(ItemController*)>([&](ItemController*) { ++raised; });
    spot.PLAYER_ON_ITEM() += onItem;
    for (int i = 0; i < 60; ++i) spot.FirePlayerOnItem(1.0f / 60);
    EXPECT_GE(raised, 4) << "one second at 60 frames raises it about five times, not 60";
    EXPECT_LE(raised, 5);
    raised = 0;
    spot.FirePlayerOnItem(0.5f);
    EXPECT_EQ(raised, 1) << "a long frame raises it once, not twice";
    spot.PLAYER_ON_ITEM() -= onItem;
    spot.FirePlayerOnItem(1.0f);
    EXPECT_EQ(raised, 1) << "no subscriber, nothing raised";
}

class SteppedPaymentTest : public LevelTest::LevelFixture {};

TEST_F(SteppedPaymentTest, PaysFromTheWorldsWalletAndFliesBillsExceptOnTheLastSteps) {
    ItemController spot(nullptr, 1, ItemType::BuyUpdate);
    int flights = 0;
    auto onFly = Platform::Delegate<void(Platform::Vector3)>([&](Platform::Vector3) { ++flights; });
    gm->FLY_TO_REMOVE_CASH() += onFly;
    int price = 100;
    bool played = false;
    int steps = 0;
    while (!Game::Level::SteppedPayment::Step(*gm, spot, price, played, {})) {
        ASSERT_LT(++steps, 50);
    }
    EXPECT_EQ(price, 0);
    EXPECT_EQ(gm->Model->MoorvaleCash(), 0);
    EXPECT_TRUE(played);
    EXPECT_EQ(spot.RemainingPrice, 0);
    EXPECT_GE(flights, 1);
    EXPECT_LT(flights, steps + 1) << "the last few steps send no bills";
    // An empty wallet pays nothing and reports nothing finished.
    price = 50;
    EXPECT_FALSE(Game::Level::SteppedPayment::Step(*gm, spot, price, played, {}));
    EXPECT_EQ(price, 50);
    gm->FLY_TO_REMOVE_CASH() -= onFly;
}

}  // namespace
