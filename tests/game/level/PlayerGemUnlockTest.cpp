// The player's "unlock with gems" offer and buff effects: the button shows over a buy spot only
// while the wallet is empty for a player who has owned gems, keeps the spot and price it first
// showed, and its click pays the spot's rest in gems, or alerts and changes nothing when there are
// too few. The carry buff's sparkle plays while a real multiplier runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/model/GameModel.h"
#include "game/core/util/OrlUtil.h"
#include "game/hud/GameView.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/characters/PlayerView.h"
#include "game/shop/ShopIAPController.h"
#include "kit/core/seams/Seam.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Text.h"
#include "tests/game/SeamFakes.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/kit/ui/RecordingDialogs.h"

namespace {

using Game::Level::ItemController;

// A small player template, a real PlayerController and a bare buy spot are enough to follow an
// offer from its conditions to its payment. The controller decides whether to offer, the view
// holds the spot and shows the price, and the click reports back through the spot's event, which
// the fixture records in unlocked. The button grows and shrinks by tweens, so tests call Tweens
// before checking that it has gone.
class PlayerGemUnlockTest : public LevelTest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Start(0);
        // The lambda asks for gm at each call instead of storing the pointer, so the seam follows
        // whatever manager the fixture holds at that time.
        Orl::OrlUtil::Level.Set(SeamFakes::Level([this] { return gm.get(); }));
        TestDoubles::RecordAlerts(alerts);
        // The GameView is installed before the player is built from the same context.
        context->Install(Platform::GameObject::Create("GameView")->AddComponent<Game::UI::GameView>());
        // The numbers 2, 4 and 6 link the view's fields to the button, its price text and the
        // sparkle, so each ref must match an id further down. The sparkle does not play on awake;
        // otherwise the buff test could not tell that the buff started it.
        nlohmann::json doc = {
            {"root",
             {{"name", "Player"},
              {"components",
               {{{"type", "PlayerView"},
                 {"fields",
                  {{"_btnUnlockWithGem", {{"ref", 2}}},
                   {"_txtGemCost", {{"ref", 4}}},
                   {"_buffCarryEffect", {{"ref", 6}}}}}}}},
              {"children",
               {{{"name", "GemButton"},
                 {"id", 2},
                 {"children",
                  {{{"name", "Cost"},
                    {"transform", "RectTransform"},
                    {"components", {{{"type", "Text"}, {"id", 4}}}}}}}},
                {{"name", "Sparkle"},
                 {"components",
                  {{{"type", "ParticleSystem"}, {"id", 6}, {"fields", {{"_playOnAwake", false}}}}}}}}}}}};
        tmpl = Platform::Template::FromJson(doc, "player");
        ASSERT_TRUE(tmpl);
        view = Platform::Object::Instantiate(*tmpl)->GetComponent<Game::Level::PlayerView>();
        ASSERT_NE(view, nullptr);
        player = std::make_unique<Game::Level::PlayerController>(view, *context);
        button = view->transform()->Find("GemButton")->gameObject();
        cost = button->transform()->Find("Cost")->gameObject()->GetComponent<Platform::UI::Text>();
        spot.EntityType = Orl::EntityType::Room;
        // A rest of 1000 is the sum behind the 84 gems expected in the tests.
        spot.RemainingPrice = 1000;
        spot.ON_PLAYER_UNLOCK_GEM() += {this, &PlayerGemUnlockTest::OnUnlock};
    }
    void TearDown() override {
        // The handler is removed with the same object and method it was added with, before the
        // fixture that it points to goes away.
        spot.ON_PLAYER_UNLOCK_GEM() -= {this, &PlayerGemUnlockTest::OnUnlock};
        player->Dispose();
        player.reset();
        TestDoubles::RecordAlerts(alerts);
        // The level seam holds a lambda that captures this fixture, so it must not outlive the
        // test.
        Dask::Core::Seams::ResetAll();
    }
    void OnUnlock(ItemController* s) { unlocked.push_back(s); }
    // Advances just the tweens, in steps of 0.05 seconds; no engine frame or level timer runs.
    static void Tweens(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f)
            Platform::Tweening::TweenManager::Instance().Update(0.05f, 0.05f);
    }
    // Returns a reference, so a test can set the balance and read it back after a click.
    int& Gems() { return gm->Model->Gem; }

    std::shared_ptr<const Platform::Template> tmpl;
    Game::Level::PlayerView* view = nullptr;
    std::unique_ptr<Game::Level::PlayerController> player;
    Platform::GameObject* button = nullptr;
    Platform::UI::Text* cost = nullptr;
    ItemController spot;
    std::vector<ItemController*> unlocked;
    std::vector<std::string> alerts;
};

TEST_F(PlayerGemUnlockTest, TheOfferShowsOnlyToAnEmptyWalletOfAGemOwner) {
    Tweens(0.3f);
    EXPECT_FALSE(button->activeSelf()) << "the player comes without the offer";
    // The first row meets all the conditions and each later row breaks exactly one of them, so a
    // wrong result points at the condition at fault.
    struct Case {
        const char* what;
        bool hadGems;
        int cash;
        Orl::EntityType kind;
        bool spotUnlocked, shows;
    } cases[] = {
        {"an empty wallet, gems owned once", true, 0, Orl::EntityType::Room, false, true},
        {"never owned gems", false, 0, Orl::EntityType::Room, false, false},
        {"cash left to pay with", true, 1, Orl::EntityType::Room, false, false},
        {"the spot is unlocked already", true, 0, Orl::EntityType::Room, true, false},
        {"areas are never offered", true, 0, Orl::EntityType::Area, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Withdraws the offer before each case and lets the shrink finish. A button still up would
        // keep its earlier spot and hide what the new case decides.
        view->ShowUnlockWithGemOption(false, nullptr);
        Tweens(0.5f);
        gm->Model->SaveFirstTimeHasGem(c.hadGems);
        gm->Model->MoorvaleCash() = c.cash;
        spot.EntityType = c.kind;
        player->ShowUIUnlockGem(&spot, c.spotUnlocked);
        Tweens(0.5f);
        EXPECT_EQ(button->activeSelf(), c.shows);
        // The view must also forget the spot when there is no offer, so a pointer kept from the
        // first case fails the later ones.
        EXPECT_EQ(view->buyUpdateItem == &spot, c.shows);
    }
}

TEST_F(PlayerGemUnlockTest, TheButtonKeepsItsFirstSpotAndPriceAndHidesAfterItsShrink) {
    Tweens(0.3f);
    view->ShowUnlockWithGemOption(true, &spot);
    EXPECT_TRUE(button->activeSelf());
    // The figure fits 12 cash a gem: 1000 / 12 is 83.3, rounded up to 84.
    EXPECT_EQ(cost->text(), "84") << "1000 cash at the default deal";
    ItemController other;
    other.RemainingPrice = 60;
    // While an offer is up, a second spot is ignored. Had it been taken, the price would have
    // changed to 5, which is what 60 cash costs.
    view->ShowUnlockWithGemOption(true, &other);
    EXPECT_EQ(view->buyUpdateItem, &spot);
    EXPECT_EQ(cost->text(), "84");
    Tweens(0.3f);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.0f);

    view->ShowUnlockWithGemOption(false, nullptr);
    EXPECT_TRUE(button->activeSelf()) << "it shrinks first";
    Tweens(0.3f);
    EXPECT_FALSE(button->activeSelf());
    // Once the first offer is gone the same spot is accepted, which shows that hiding clears the
    // hold.
    view->ShowUnlockWithGemOption(true, &other);
    EXPECT_EQ(cost->text(), "5");
}

TEST_F(PlayerGemUnlockTest, TheClickPaysTheRestInGemsOrAlertsAndChangesNothing) {
    Tweens(0.3f);
    view->ShowUnlockWithGemOption(true, &spot);
    // One gem short of the price of 84, the nearest balance that must be refused.
    Gems() = 83;
    view->OnClickUnlockUsingGem();
    EXPECT_TRUE(unlocked.empty());
    EXPECT_EQ(Gems(), 83);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(button->activeSelf()) << "the offer stays up";

    Gems() = 100;
    view->OnClickUnlockUsingGem();
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(unlocked[0], &spot);
    // 100 less 84 leaves 16, so the price is taken exactly once.
    EXPECT_EQ(Gems(), 16);
    Tweens(0.3f);
    EXPECT_FALSE(button->activeSelf());
    view->OnClickUnlockUsingGem();  // no spot any more: nothing
    EXPECT_EQ(unlocked.size(), 1u);
}

TEST_F(PlayerGemUnlockTest, TheCarrySparklePlaysWhileAMultiplierRuns) {
    auto* sparkle =
        view->transform()->Find("Sparkle")->gameObject()->GetComponent<Platform::ParticleSystem>();
    // A multiplier of 1 is no buff and must not start the sparkle. The later call with 1 shows
    // that it does not stop one either; BackToNormalCarry does that.
    player->GetBuffedCarry(1);
    EXPECT_FALSE(sparkle->isEmitting());
    player->GetBuffedCarry(2);
    EXPECT_TRUE(sparkle->isEmitting());
    player->GetBuffedCarry(1);
    EXPECT_TRUE(sparkle->isEmitting()) << "a multiplier of 1 leaves it playing";
    player->BackToNormalCarry();
    EXPECT_FALSE(sparkle->isEmitting());
    EXPECT_EQ(player->BuffCarryMultiplier(), 1);
}

TEST(GemCostForCash, PricesCashInGemsRoundedUpAndNeverBelowOne) {
    using Game::Shop::ShopIAPController;
    // The rows fit a gem worth 0.4 times the deal in cash. At 30 that is 12, so 60 gives 5 and 61
    // gives 6; at 50 it is 20, so 100 gives 5. Deals of 0 and -3 fall back to a default that
    // prices like 30. Cash of 0 or -5 still costs one gem. At a deal of 1 the largest int would
    // come to more than an int holds, so the result is capped there.
    struct Case {
        int cash, deal, gems;
    } cases[] = {{1000, 0, 84},  {60, 30, 5},  {61, 30, 6},
                 {1, 30, 1},     {0, 30, 1},   {-5, 30, 1},
                 {1000, -3, 84}, {100, 50, 5}, {2147483647, 1, 2147483647}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cash << " at " << c.deal);
        EXPECT_EQ(ShopIAPController::GemCostAtDeal(c.cash, c.deal), c.gems);
    }
}

}  // namespace
