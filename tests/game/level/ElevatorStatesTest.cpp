// The elevator from hidden to bought: it shows with its area, waits for the hotel level (its bubble
// and its board showing the same prestige-adjusted level), is paid in steps or with gems, opens its
// doors to a near player and offers the world map; with no next world it stays a shell.
#include <gtest/gtest.h>

#include "game/hud/GameView.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/places/elevator/ElevatorController.h"
#include "game/level/places/elevator/ElevatorHiddenState.h"
#include "game/level/places/elevator/ElevatorNoHotelSceneState.h"
#include "game/level/places/elevator/ElevatorPurchasedState.h"
#include "game/level/places/elevator/ElevatorReadyToPurchaseState.h"
#include "game/level/places/elevator/ElevatorWaitForLevelState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/text/Localization.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/level/StandInPlayer.h"
#include "tests/game/progression/PrestigeSupport.h"

using namespace Game::Level;

namespace {

// Takes the elevator through its states by firing the events a running level would send. Build
// makes the area, loads the elevator template, sets its target level and price and creates the
// controller, but leaves Initialize to the test, because the first state depends on what is bought
// and saved by then. From there BuyArea, SetLevel and the buy spot's events push the controller
// on, and In tells which state it is in. Restart rebuilds everything to show what the save keeps.
// The controller is disposed before the view it works on is destroyed.
class ElevatorStatesTest : public LevelTest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The place HUD's words come from the translation table.
        Platform::Localization::ResetForTests();
        ASSERT_TRUE(Platform::Localization::LoadFromContent());
        Platform::Localization::SetLanguage("en");
        // The elevator looks for the next world's scene in this list; with all three worlds
        // present, world 1's elevator has somewhere to lead.
        Platform::SceneManager::SetBuildScenes({"Boot", "Moorvale1", "Moorvale2", "Moorvale3"});
        // World 1 has ten levels, the number that prestige adds to the level shown on the
        // elevator.
        config.Hotels = {{1, "", "One", 10, true}, {2, "", "Two", 12, true}, {3, "", "Three", 14, false}};
        Build();
    }
    void Build() {
        area = std::make_unique<AreaController>();
        area->Number = 2;
        gm->Areas = {area.get()};
        // The list of areas was just replaced, so anything the manager remembers about the former
        // one has to go.
        gm->InvalidateCaches();
        auto tmpl = Platform::Template::Load("Prefab/Moorvale1/Elevator0");
        ASSERT_TRUE(tmpl);
        Platform::GameObject* go = Platform::Object::Instantiate(*tmpl, nullptr);
        view = go->GetComponent<ElevatorView>();
        ASSERT_TRUE(view);
        // The tests count with the last two values: target level 8 and price 5000.
        view->SetConfig({2, 8, 5000});
        elevator = std::make_unique<ElevatorController>(view, *context);
        gm->Player.SetBuffs(&player);
    }
    // Acts as quitting and coming back. The controller goes first, then its view, and only then is
    // the level started again and the elevator rebuilt. Initialize is not called, so a test can
    // first put back the level and the area's purchase.
    void Restart() {
        elevator->Dispose();
        elevator.reset();
        Platform::Object::DestroyImmediate(view->gameObject());
        Start(0);
        Build();
    }
    void TearDown() override {
        Platform::Localization::ResetForTests();
        if (elevator) elevator->Dispose();
        elevator.reset();
        if (view) Platform::Object::DestroyImmediate(view->gameObject());
        // The list of scenes is global, so a test that shortens it would otherwise change the
        // tests that follow.
        Platform::SceneManager::ResetForTests();
        LevelFixture::TearDown();
    }
    // Compares by type, so no state needs a name or number of its own. Without a current state the
    // cast gives null and the answer is false.
    template <class S>
    bool In() const {
        return dynamic_cast<S*>(elevator->CurrentState()) != nullptr;
    }
    void BuyArea() {
        // The flag is set before the event fires, so a listener that looks at the area already
        // finds it bought.
        area->Model.IsPurchased = true;
        gm->FireAreaPurchased(area.get());
    }
    void SetLevel(int lvl) {
        // Saved first and announced second, so that listeners who read the model see the new level
        // as well.
        gm->Model->SaveLvl(lvl);
        gm->FireLevelChanged(lvl);
    }
    bool Registered(ItemController* spot) const {
        for (auto* i : gm->Items())
            if (i == spot) return true;
        return false;
    }
    // Gives the number of the one visible shell mesh, counted from 1, 0 when none is visible and
    // -1 when several are. A third visible mesh keeps the -1, since -1 also counts as true in the
    // condition.
    int ShownShellMesh() const {
        int shown = 0;
        auto& meshes = view->OutsideWalls()->MeshesLvs();
        for (size_t i = 0; i < meshes.size(); ++i)
            if (meshes[i]->activeSelf()) shown = shown ? -1 : static_cast<int>(i) + 1;
        return shown;
    }

    LevelTest::StandInPlayer player;
    std::unique_ptr<AreaController> area;
    ElevatorView* view = nullptr;
    std::unique_ptr<ElevatorController> elevator;
};

TEST_F(ElevatorStatesTest, HiddenWaitingReadyBoughtInStepsAndTheWorldMapSpot) {
    // The lambda reads gm at the moment it is called, so it also follows a level started later by
    // Restart.
    PrestigeTest::PlacedPrestigeManager prestige([this] { return gm.get(); });
    EXPECT_EQ(elevator->Model.ID, "Hotel1Elevator2") << "the number in the id is the next world";
    elevator->Initialize();
    EXPECT_TRUE(In<ElevatorHiddenState>());
    EXPECT_FALSE(view->MeshesHolder()->activeSelf());

    gm->Model->SetPrestigeResetTimes(1, 1);
    BuyArea();
    ASSERT_TRUE(In<ElevatorWaitForLevelState>());
    EXPECT_TRUE(view->MeshesHolder()->activeSelf());
    EXPECT_TRUE(Registered(elevator->BuyUpdateItem()));
    // Target 8 after one reset of a ten-level world: the bubble and the board both say 18.
    int bubble = -1;
    auto h =
        Platform::Delegate<void(Platform::Vector3, int)>([&](Platform::Vector3, int lvl) { bubble = lvl; });
    gm->ON_NOTIFICATION_NEED_LVL() += h;
    elevator->BuyUpdateItem()->FirePlayerOnItem(0.25f);
    EXPECT_EQ(bubble, 18);
    EXPECT_EQ(view->HudView()->InfoShown(), "Level 18");
    gm->ON_NOTIFICATION_NEED_LVL() -= h;

    SetLevel(3);
    EXPECT_EQ(ShownShellMesh(), 3) << "the shell grows with the hotel level";
    SetLevel(7);
    EXPECT_EQ(ShownShellMesh(), 5) << "past the last mesh the last one shows";
    // The elevator opens for purchase at the saved level 8, although the player was told 18.
    // Prestige only changes the number on display: 8 + 10 = 18.
    SetLevel(8);
    ASSERT_TRUE(In<ElevatorReadyToPurchaseState>());

    gm->Model->MoorvaleCash() = 100000;
    int bills = 0;
    auto hb = Platform::Delegate<void(Platform::Vector3)>([&](Platform::Vector3) { ++bills; });
    gm->FLY_TO_REMOVE_CASH() += hb;
    int boughtEvents = 0;
    auto hp = Platform::Delegate<void()>([&] { ++boughtEvents; });
    gm->ELEVATOR_PURCHASED() += hp;
    int steps = 0;
    // The limit of 500 steps turns a purchase that never finishes into a failed assertion below
    // instead of an endless loop.
    while (!In<ElevatorPurchasedState>() && steps < 500) {
        elevator->BuyUpdateItem()->FirePlayerOnItem(0.25f);
        ++steps;
    }
    ASSERT_TRUE(In<ElevatorPurchasedState>());
    EXPECT_EQ(bills, steps) << "a bill flies on every step";
    EXPECT_EQ(boughtEvents, 1);
    // Exactly the price is taken, so the last step must not charge more than what is still owed.
    EXPECT_EQ(gm->Model->MoorvaleCash(), 100000 - 5000);
    EXPECT_TRUE(gm->Model->LoadPlaceIsPurchased("Hotel1Elevator2"));
    // The two spots change places: the buy spot leaves the manager's list and the one that opens
    // the world map joins it.
    EXPECT_FALSE(Registered(elevator->BuyUpdateItem()));
    EXPECT_TRUE(Registered(elevator->ShowHudItem()));
    EXPECT_EQ(elevator->ShowHudItem()->Type, ItemType::ShowHud);
    EXPECT_FALSE(view->HudView()->IsShown());
    // Both handlers capture local variables by reference, so they must be removed before this test
    // returns.
    gm->FLY_TO_REMOVE_CASH() -= hb;
    gm->ELEVATOR_PURCHASED() -= hp;

    // The doors follow the player once a second, at 8 units they close.
    const Platform::Vector3 at = view->transform()->position();
    // Open at 7.9 units and closed at 8.0, so the limit itself already counts as far. Each move
    // needs a full second of frame time before the doors look at the player again.
    player.position = {at.x + 7.9f, at.y, at.z};
    Frame(1.0);
    EXPECT_TRUE(view->DoorsOpen());
    player.position = {at.x + 8.0f, at.y, at.z};
    Frame(1.0);
    EXPECT_FALSE(view->DoorsOpen());

    Restart();
    elevator->Initialize();
    // The area is not marked as bought again after the restart, so the elevator's own saved
    // purchase is what decides.
    EXPECT_TRUE(In<ElevatorPurchasedState>()) << "bought survives a restart";
}

TEST_F(ElevatorStatesTest, AHalfPaidPriceIsKeptAcrossARestartAndGemsFinishIt) {
    gm->Model->SaveLvl(8);
    area->Model.IsPurchased = true;
    elevator->Initialize();
    ASSERT_TRUE(In<ElevatorReadyToPurchaseState>()) << "area bought at the target level: straight to ready";
    gm->Model->MoorvaleCash() = 1000;
    for (int i = 0; i < 200; ++i) elevator->BuyUpdateItem()->FirePlayerOnItem(0.25f);
    EXPECT_EQ(gm->Model->MoorvaleCash(), 0);
    // PricePurchase is what remains to be paid: 5000 - 1000 = 4000. The 200 steps are more than
    // enough to empty the wallet, and the surplus ones change nothing.
    EXPECT_EQ(elevator->Model.PricePurchase, 4000);

    Restart();
    gm->Model->SaveLvl(8);
    area->Model.IsPurchased = true;
    elevator->Initialize();
    ASSERT_TRUE(In<ElevatorReadyToPurchaseState>());
    EXPECT_EQ(elevator->Model.PricePurchase, 4000) << "what was paid before the quit stays paid";
    EXPECT_EQ(gm->Model->MoorvaleCash(), 0) << "the cash paid stays spent";
    elevator->BuyUpdateItem()->FirePlayerOnItem(0.25f);
    EXPECT_TRUE(In<ElevatorReadyToPurchaseState>()) << "an empty wallet pays nothing";
    // Gems settle the whole remaining 4000 at once, with no cash in the wallet.
    elevator->BuyUpdateItem()->FireItemUnlockWithGem();
    EXPECT_TRUE(In<ElevatorPurchasedState>());
    EXPECT_TRUE(gm->Model->LoadPlaceIsPurchased("Hotel1Elevator2"));
    EXPECT_TRUE(gm->Model->LoadPlacePurchaseProgress("Hotel1Elevator2").empty())
        << "bought: nothing left owed";
}

// The gem offer beside the buy spot: only a player who has owned gems, only while the wallet is empty
// and the elevator still locked, and never for an area.
TEST_F(ElevatorStatesTest, TheGemOfferShowsWhileTheWalletIsEmptyToAPlayerWhoHasOwnedGems) {
    auto* gameView = Platform::GameObject::Create("GameView")->AddComponent<Game::UI::GameView>();
    context->Install(gameView);
    auto tmpl = Platform::Template::Load("Prefab/Player");
    ASSERT_TRUE(tmpl);
    auto* go = Platform::Object::Instantiate(*tmpl, nullptr);
    auto* playerView = go->GetComponent<PlayerView>();
    auto controller = std::make_unique<PlayerController>(playerView, *context);
    gm->Player = controller.get();
    gm->Model->SaveLvl(8);
    area->Model.IsPurchased = true;
    elevator->Initialize();
    ASSERT_TRUE(In<ElevatorReadyToPurchaseState>());
    struct Case {
        bool hadGems;
        int wallet;
        bool shown;
    };
    // The order matters, as one player view serves all cases: the offer has to appear, vanish when
    // a single coin is in the wallet, and appear again when it is empty.
    for (const Case& c :
         {Case{false, 0, false}, Case{true, 0, true}, Case{true, 1, false}, Case{true, 0, true}}) {
        gm->Model->SaveFirstTimeHasGem(c.hadGems);
        gm->Model->MoorvaleCash() = c.wallet;
        elevator->BuyUpdateItem()->FirePlayerOnItem(0.25f);
        EXPECT_EQ(playerView->IsGemOptionShown(), c.shown)
            << "had gems " << c.hadGems << ", wallet " << c.wallet;
        // The coin in the wallet has just been paid towards the price; restoring 5000 lets the
        // next case start from the full price.
        if (c.wallet) elevator->Model.PricePurchase = 5000;
    }
    ItemController areaSpot(nullptr, 1.0f, ItemType::BuyUpdate);
    areaSpot.EntityType = Orl::EntityType::Area;
    // The last case left the offer visible, so this call really has something to hide.
    controller->ShowUIUnlockGem(elevator->BuyUpdateItem(), true);
    ASSERT_FALSE(playerView->IsGemOptionShown()) << "an unlocked spot hides it";
    controller->ShowUIUnlockGem(&areaSpot, false);
    EXPECT_FALSE(playerView->IsGemOptionShown()) << "areas never offer gems";

    elevator->BuyUpdateItem()->FireItemUnlockWithGem();
    EXPECT_TRUE(In<ElevatorPurchasedState>());
    gm->Player = nullptr;
    gm->Player.SetBuffs(&player);
    controller->Dispose();
    controller.reset();
    Platform::Object::DestroyImmediate(go);
    Platform::Object::DestroyImmediate(gameView->gameObject());
}

TEST_F(ElevatorStatesTest, WithNoSceneForTheNextWorldItStaysAShell) {
    // A build of worlds 1 and 2: world 1's elevator leads on, world 2's is a shell.
    Platform::SceneManager::SetBuildScenes({"Boot", "Moorvale1", "Moorvale2"});
    area->Model.IsPurchased = true;
    elevator->Initialize();
    EXPECT_FALSE(In<ElevatorNoHotelSceneState>());
    elevator->Dispose();
    elevator.reset();
    Platform::Object::DestroyImmediate(view->gameObject());
    // The world is changed before Build, because the controller works out its next world from it,
    // here 3, for which the list has no scene.
    gm->Model->Hotel = 2;
    Build();
    LevelTest::LogCapture log;
    elevator->Initialize();
    EXPECT_TRUE(In<ElevatorNoHotelSceneState>());
    EXPECT_TRUE(log.Has("Hotel Scene Index 3 not found in Build Settings"));
    EXPECT_FALSE(view->HudView()->IsShown());
    EXPECT_TRUE(view->MeshesHolder()->activeSelf());
    EXPECT_FALSE(Registered(elevator->BuyUpdateItem()));
    area->Model.IsPurchased = true;
    gm->Model->SaveLvl(20);
    // Area bought and level 20 against a target of 8 would make an ordinary elevator ready for
    // purchase; the shell must ignore both.
    gm->FireLevelChanged(20);
    EXPECT_TRUE(In<ElevatorNoHotelSceneState>()) << "it never changes during the level";
}

}  // namespace
