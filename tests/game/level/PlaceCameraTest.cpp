// What the level camera and the shop see of a place's way from hidden to bought, on shipped room
// and reception templates: a room for sale is shown by the camera and listed by the shop, and
// leaves both once bought; an upgrade within reach does the same and the camera settles on the
// room after the last payment; the first room of a new hotel sends the camera to the reception a
// moment later, unless the level has gone by then; the game screen's compass button follows the
// compass list, and its request button and the camera's request target follow a guest's request.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/hud/GameView.h"
#include "game/hud/TutorialCtl.h"
#include "game/hud/UIGameView.h"
#include "game/hud/UIGameViewManager.h"
#include "game/level/characters/CameraController.h"
#include "game/level/places/areas/AreaController.h"
#include "game/level/places/reception/ReceptionController.h"
#include "game/level/places/reception/ReceptionView.h"
#include "game/level/places/rooms/RoomAvailableState.h"
#include "game/level/places/rooms/RoomController.h"
#include "game/level/places/rooms/RoomOccupiedState.h"
#include "game/level/places/rooms/RoomReadyToPurchaseState.h"
#include "game/level/places/rooms/RoomUpdateState.h"
#include "game/level/places/rooms/RoomView.h"
#include "game/level/places/stations/StationStates.h"
#include "game/level/places/stations/ToiletController.h"
#include "game/level/places/stations/ToiletView.h"
#include "game/shop/ShopIAPController.h"
#include "kit/core/injection/Context.h"
#include "kit/core/timer/Timer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/game/hud/GameScreenSupport.h"
#include "tests/platform/engine/EngineTestSupport.h"

using namespace Game::Level;
using Game::Shop::ShopIAPController;
using Game::UI::TutorialCtl;
using Game::UI::TutorialSteps;

namespace {

// Builds a room config in area 1 whose sale is gated by target: Room(2, 60, 3) stays hidden until
// progress 3 is announced, while a target of 0 puts the room on sale as soon as it is initialized.
// Upgrades are gated separately by the progress figure in each row of Lvls.
Game::Config::RoomConfig Room(int number, int price, int target) {
    Game::Config::RoomConfig c;
    c.Number = number;
    c.Area = 1;
    c.PricePurchase = price;
    c.TargetPurchaseProgress = target;
    c.PurchaseProgressReward = 1;
    c.UpdateProgressReward = 2;
    // Level 1 costs 300 from progress 4; level 2 needs progress 30.
    c.Lvls = {{0, 0, 2, 10, 30, 5}, {300, 4, 1.7f, 20, 60, 10}, {600, 30, 1.4f, 30, 90, 15}};
    return c;
}

// The tests drive a real GameManager, tutorial, shop and camera together and read the outcome from
// the camera's target, its compass list and the shop's list. Places are added through the Make
// helpers, which register them with gm; Run then lets pans and delays play out. Many tests wait
// for the camera to return to the player before acting, so that a target seen later can come only
// from the action under test.
class PlaceCameraTest : public GameScreenTest::ShippedLevelFixture {
protected:
    // The order matters here: preferences are written before the objects that depend on them are
    // created, and the context is filled before any place is built from it.
    void SetUp() override {
        ShippedLevelFixture::SetUp();
        Platform::PlayerPrefs::SetString("model", "{\"Cash\":1000,\"Hotel\":1}");
        const auto root = GameScreenTest::MakeGameRoot();
        camera = root.camera;
        ASSERT_NE(camera, nullptr);
        player = root.player;

        gm = std::make_unique<Game::GameManager>(config);
        context = std::make_unique<Injection::Context>();
        context->Install(gm.get(), &timer, &config);
        // The context is registered in itself, so code that asks it for an Injection::Context gets
        // this same one.
        context->InstallByType<Injection::Context>(context.get());
        area.Number = 1;
        area.Model.IsPurchased = true;
        // Areas is filled by hand, so the manager's caches are dropped right after; a result
        // worked out from the old list would otherwise linger. The area is bought because the
        // rooms built here all belong to area 1.
        gm->Areas = {&area};
        gm->InvalidateCaches();

        // Both controllers are reached through static state, so what an earlier test left behind
        // is dropped before new ones are created.
        TutorialCtl::ResetForTests();
        ShopIAPController::ResetForTests();
        // A player past the check-in and cleaning lessons: room 1 is for sale as soon as it may be.
        for (int step = 0; step <= 1; ++step)
            Platform::PlayerPrefs::SetInt("TutorialState_" + std::to_string(step), 1);
        Platform::PlayerPrefs::SetInt("CurrentTutorialState", 1);
        Platform::GameObject::Create("Tutorial")->AddComponent<TutorialCtl>()->Setup(gm.get(), camera);
        shop = Platform::GameObject::Create("Shop")->AddComponent<ShopIAPController>();
        Frame();
    }
    // Takes things down against the order of their making. Rooms are disposed while gm and the
    // context still exist, the raw pointers in gm are cleared, and the reception goes before the
    // context it was built with. A test may already have disposed a room and destroyed its view,
    // so Dispose must bear a second call.
    void TearDown() override {
        for (auto& room : rooms) room->Dispose();
        rooms.clear();
        gm->Rooms.clear();
        gm->Areas.clear();
        gm->Reception = nullptr;
        reception.reset();
        context.reset();
        gm.reset();
        TutorialCtl::ResetForTests();
        ShopIAPController::ResetForTests();
        // The pause flags are static and would otherwise carry over, leaving the next test's
        // camera unable to pan or zoom.
        CameraController::pausePan = CameraController::pauseZoom = false;
        ShippedLevelFixture::TearDown();
    }
    // A room of the shipped world 1 template, placed far from the player so the camera pans to it.
    RoomController* MakeRoom(const Game::Config::RoomConfig& cfg, Platform::Vector3 at = {20, 0, 0}) {
        // The template path follows the config's number, so a test can use only room numbers for
        // which a template is shipped.
        auto tmpl = Platform::Template::Load("Prefab/Moorvale1/Room" + std::to_string(cfg.Number));
        EXPECT_TRUE(tmpl);
        auto* object = Platform::Object::Instantiate(*tmpl, nullptr);
        object->transform()->SetPosition(at);
        auto* view = object->GetComponent<RoomView>();
        EXPECT_TRUE(view && view->HudView());
        rooms.push_back(std::make_unique<RoomController>(view, cfg, 1, *context));
        // The room joins gm->Rooms before Initialize, because a room with target 0 goes on sale
        // during that call and the manager should already know it.
        gm->Rooms.push_back(rooms.back().get());
        rooms.back()->Initialize();
        return rooms.back().get();
    }
    // The reception is registered but not initialized: the tests use it just as a destination,
    // comparing the camera's target with its view's transform.
    void MakeReception(Platform::Vector3 at) {
        auto tmpl = Platform::Template::Load("Prefab/Moorvale1/Reception0");
        ASSERT_TRUE(tmpl);
        auto* object = Platform::Object::Instantiate(*tmpl, nullptr);
        object->transform()->SetPosition(at);
        reception = std::make_unique<ReceptionController>(object->GetComponent<ReceptionView>(),
                                                          Game::Config::ReceptionConfig{}, *context);
        gm->Reception = reception.get();
    }
    // Compass entries and the sale pan point at the HUD's transform, not the room's own. After an
    // upgrade the camera goes to the room view's transform instead, so the two must not be mixed
    // up in checks.
    static Platform::Transform* Hud(const RoomController* room) {
        return room->View()->HudView()->transform();
    }
    bool InCompass(const Platform::Transform* t) const {
        const auto& list = camera->lstPanCompass();
        return std::any_of(list.begin(), list.end(), [t](const PanTarget& p) { return p.trans.Get() == t; });
    }
    // Returns -1 when the place is not in the list, which cannot be confused with the price of a
    // place on sale.
    int CompassPrice(const Platform::Transform* t) const {
        for (auto& p : camera->lstPanCompass())
            if (p.trans.Get() == t) return p.price;
        return -1;
    }
    // Looks a room up by its ID, since shop entries carry ids rather than transforms. As above, -1
    // means not listed.
    int ShopPrice(const RoomController* room) const {
        for (auto& e : shop->lstVisibleUnlockHud())
            if (e.id == room->ID()) return e.price;
        return -1;
    }
    // Raises the unlock event on the buy spot directly, so no gem balance has to be set up. The
    // same call buys a room that is for sale and pays for the upgrade of one already owned.
    void BuyWithGems(RoomController* room) { room->ItemBuyUpdate()->FireItemUnlockWithGem(); }
    template <class S>
    static bool In(const RoomController* r) {
        // The cast also accepts states derived from S, so this asks for a kind of state rather
        // than an exact class.
        return dynamic_cast<S*>(r->CurrentState()) != nullptr;
    }

    CameraController* camera = nullptr;
    Platform::Transform* player = nullptr;
    ShopIAPController* shop = nullptr;
    AreaController area;
    // Held by unique_ptr so that each controller keeps its address when the vector grows;
    // gm->Rooms and the tests hold raw pointers to them.
    std::vector<std::unique_ptr<RoomController>> rooms;
    std::unique_ptr<ReceptionController> reception;
};

TEST_F(PlaceCameraTest, ARoomForSaleIsShownAndListedAndLeavesBothOnceBought) {
    auto* room = MakeRoom(Room(2, 60, 3));
    EXPECT_FALSE(InCompass(Hud(room))) << "hidden: nothing to show yet";
    EXPECT_EQ(ShopPrice(room), -1);

    // Progress 3 just meets the target of 3, so reaching the threshold is enough. No frame runs
    // before the checks below: the state, both lists and the camera must change within this call.
    gm->FireProgressChanged(3);
    ASSERT_TRUE(In<RoomReadyToPurchaseState>(room));
    EXPECT_EQ(CompassPrice(Hud(room)), 60);
    EXPECT_EQ(ShopPrice(room), 60);
    EXPECT_EQ(camera->Target(), Hud(room)) << "the camera goes to the new place at once";
    EXPECT_TRUE(camera->IsAutoZoomOut()) << "and comes back by itself";
    Run(3);
    EXPECT_TRUE(camera->IsTargetingPlayer());

    // A part payment keeps it on sale; the rest by gems buys it.
    room->ItemBuyUpdate()->FirePlayerOnItem(0.2f);
    // PricePurchase holds what is still owed, so a part payment brings it below 60 without ending
    // the sale.
    ASSERT_LT(room->Model.PricePurchase, 60);
    EXPECT_TRUE(InCompass(Hud(room)));
    // Bought while the camera looks at it (held there): it lets go once the walls' jump has landed.
    camera->ForceGoToTarget(Hud(room), false);
    BuyWithGems(room);
    ASSERT_TRUE(In<RoomAvailableState>(room));
    EXPECT_FALSE(InCompass(Hud(room)));
    EXPECT_EQ(ShopPrice(room), -1);
    // The whole list is checked, not just this room's id, to catch a stray entry left by the part
    // payment.
    EXPECT_TRUE(shop->lstVisibleUnlockHud().empty());
    // Shortly after the purchase the camera must still be held on the spot, with no automatic
    // return. The release comes later, within the next two seconds.
    Run(0.2f);
    EXPECT_EQ(camera->Target(), Hud(room));
    EXPECT_FALSE(camera->IsAutoZoomOut());
    Run(2);
    EXPECT_TRUE(camera->IsTargetingPlayer());
}

TEST_F(PlaceCameraTest, TheShopListsPlacesOnSaleCheapestFirstOnceEach) {
    // All three targets are 0, so each room is listed as it is made. The prices arrive as 500, 80,
    // 80: room 3 goes before room 2, then room 4 goes before room 3, giving 4, 3, 2.
    auto* dear = MakeRoom(Room(2, 500, 0));
    auto* cheap = MakeRoom(Room(3, 80, 0), {-20, 0, 0});
    auto* equal = MakeRoom(Room(4, 80, 0), {0, 0, 20});
    ASSERT_EQ(shop->lstVisibleUnlockHud().size(), 3u);
    EXPECT_EQ(shop->lstVisibleUnlockHud()[0].id, equal->ID()) << "an equal price goes in front";
    EXPECT_EQ(shop->lstVisibleUnlockHud()[1].id, cheap->ID());
    EXPECT_EQ(shop->lstVisibleUnlockHud()[2].id, dear->ID());
    // The id is already listed, so the second add is ignored. Had it replaced the entry, the price
    // would read 10 and the order would change.
    shop->AddListVisibleUnlockHud(dear->Model, 10);
    EXPECT_EQ(ShopPrice(dear), 500) << "listed once, at its first price";
    shop->RemoveListVisibleUnlockHud(equal->Model);
    Game::Level::EntityModel free("Hotel1Room9", 0, Orl::EntityType::Room);
    shop->AddListVisibleUnlockHud(free, 0);
    EXPECT_FALSE(shop->ExistHud(free)) << "a free place is not priced";
    // Room 4 was removed by hand above and room 3 leaves through its purchase, so only the 500
    // room remains.
    BuyWithGems(cheap);
    ASSERT_EQ(shop->lstVisibleUnlockHud().size(), 1u);
    EXPECT_EQ(shop->lstVisibleUnlockHud()[0].id, dear->ID());
    shop->RemoveListVisibleUnlockHud(cheap->Model);  // not listed: nothing happens
    EXPECT_EQ(shop->lstVisibleUnlockHud().size(), 1u);
}

TEST_F(PlaceCameraTest, ABoughtToiletLeavesTheCompassWhereverTheTutorialStands) {
    auto tmpl = Platform::Template::Load("Prefab/Moorvale1/Toilet1");
    ASSERT_TRUE(tmpl);
    auto* object = Platform::Object::Instantiate(*tmpl, nullptr);
    object->transform()->SetPosition({-20, 0, 0});
    auto* view = object->GetComponent<ToiletView>();
    ASSERT_TRUE(view && view->HudView());
    Game::Config::ToiletConfig cfg;
    cfg.Number = 1;
    cfg.Area = 1;
    cfg.PricePurchase = 200;
    ToiletController toilet(view, cfg, *context);
    // The toilet is a local whose address goes into gm, so it is disposed and the list cleared
    // before the test returns.
    gm->Toilets.push_back(&toilet);
    toilet.Initialize();
    ASSERT_TRUE(dynamic_cast<StationReadyToPurchaseState*>(toilet.CurrentState()));
    Platform::Transform* hud = view->HudView()->transform();
    EXPECT_EQ(CompassPrice(hud), 200);
    EXPECT_TRUE(shop->ExistHud(toilet.Model));
    // This makes the case meaningful: the toilet paper lesson is still open, and the purchase must
    // clear the compass all the same.
    EXPECT_FALSE(TutorialCtl::Instance()->IsStepComplete(static_cast<int>(TutorialSteps::TutToiletPaper)));
    Run(3);
    ASSERT_TRUE(camera->IsTargetingPlayer());
    toilet.ItemBuyUpdate()->FireItemUnlockWithGem();
    // Runs just past both delays of the purchase, as the place opens and the camera moves on
    // timers rather than within the unlock call.
    Run(StationReadyToPurchaseState::kTutorialDelay + StationReadyToPurchaseState::kOpenDelay + 0.05f);
    ASSERT_TRUE(toilet.Model.IsPurchased);
    EXPECT_FALSE(InCompass(hud)) << "a bought place is never offered by the compass";
    EXPECT_FALSE(shop->ExistHud(toilet.Model));
    EXPECT_EQ(camera->Target(), view->transform()) << "the camera shows the bought place";
    toilet.Dispose();
    gm->Toilets.clear();
}

TEST_F(PlaceCameraTest, AnUpgradeWithinReachIsShownAndTheCameraSettlesOnTheRoomAfterPayment) {
    Platform::PlayerPrefs::SetString("model", "{\"Cash\":1000,\"Hotel\":1}");
    // Progress and ownership are saved before the room is made, since it takes its starting state
    // from them. Progress 4 meets the first upgrade's threshold but not the second's 30, so the
    // upgrade offered is the one at 300.
    gm->Model->SaveProgress(4);
    gm->Model->SavePlaceIsPurchased("Hotel1Room2");
    auto* room = MakeRoom(Room(2, 60, 0));
    ASSERT_TRUE(room->Model.IsPurchased) << room->ID();
    ASSERT_TRUE(In<RoomAvailableState>(room));
    EXPECT_EQ(CompassPrice(Hud(room)), 300);
    EXPECT_EQ(ShopPrice(room), 300);
    Run(3);
    ASSERT_TRUE(camera->IsTargetingPlayer());

    BuyWithGems(room);
    // The extra 0.05 seconds takes the run just past the camera's delay; a check exactly at the
    // delay would hang on rounding of the frame times.
    Run(RoomUpdateState::kUpgradeCameraDelay + 0.05f);
    EXPECT_EQ(camera->Target(), room->View()->transform()) << "the camera is on the room";
    EXPECT_FALSE(camera->IsAutoZoomOut()) << "and stays there for the decor choice";
    Run(1);
    // With level 1 reached, the next row needs progress 30 against a saved 4, so the room must
    // leave both lists and hide its HUD until then.
    EXPECT_EQ(room->Model.Lvl, 1);
    EXPECT_FALSE(InCompass(Hud(room)));
    EXPECT_EQ(ShopPrice(room), -1);
    EXPECT_FALSE(room->View()->HudView()->IsShown()) << "level 2 is not within reach yet";

    // The next level comes within reach: shown and listed again at its own price.
    gm->FireProgressChanged(30);
    // The compass is held to PriceUpdate and the shop to initPriceUpdate.
    EXPECT_EQ(CompassPrice(Hud(room)), room->Model.PriceUpdate);
    EXPECT_EQ(ShopPrice(room), room->Model.initPriceUpdate);
}

TEST_F(PlaceCameraTest, TheFirstRoomBoughtSendsTheCameraToTheReceptionASecondLater) {
    MakeReception({0, 0, -25});
    auto* room = MakeRoom(Room(1, 60, 0));
    Run(3);
    ASSERT_TRUE(camera->IsTargetingPlayer());
    auto* tutorial = TutorialCtl::Instance();
    const int checkinAgain = static_cast<int>(TutorialSteps::TutCheckinAgain);
    BuyWithGems(room);
    // The checks at 0.9 and 1.1 seconds bracket the one second delay: nothing may have happened at
    // the first, and both the pan and the lesson must have started by the second.
    Run(0.9f);
    EXPECT_NE(camera->Target(), reception->View()->transform());
    EXPECT_FALSE(tutorial->IsStepActive(checkinAgain));
    Run(0.2f);
    EXPECT_EQ(camera->Target(), reception->View()->transform());
    EXPECT_TRUE(camera->IsAutoZoomOut()) << "the camera comes back from the reception by itself";
    EXPECT_TRUE(tutorial->IsStepActive(checkinAgain));

    // Another room of the hotel does not.
    Run(3);
    ASSERT_TRUE(camera->IsTargetingPlayer());
    auto* second = MakeRoom(Room(2, 60, 0), {3, 0, 3});
    Run(3);
    BuyWithGems(second);
    // Waits well beyond the one second delay, so a visit wrongly scheduled for the second room
    // would have begun by now.
    Run(1.5f);
    EXPECT_NE(camera->Target(), reception->View()->transform());
}

TEST_F(PlaceCameraTest, ALevelLeftBeforeTheVisitToTheReceptionNeverMakesIt) {
    MakeReception({0, 0, -25});
    auto* room = MakeRoom(Room(1, 60, 0), {3, 0, 3});
    Run(3);
    BuyWithGems(room);
    // Proves that a visit is really scheduled. Without this check the test would also pass if the
    // purchase had planned nothing.
    EXPECT_GT(room->Delays.Pending(), 0);
    // The level goes: its places are disposed and their scene destroyed.
    room->Dispose();
    Platform::Object::DestroyImmediate(room->View()->gameObject());
    Run(2);
    EXPECT_NE(camera->Target(), reception->View()->transform());
    EXPECT_FALSE(TutorialCtl::Instance()->IsStepActive(static_cast<int>(TutorialSteps::TutCheckinAgain)));
}

TEST_F(PlaceCameraTest, TheGameScreensCompassButtonFollowsTheCompassList) {
    gm->Model->SaveLvl(3);  // the compass is offered from level 3 on
    auto* screen = GameScreenTest::MakeGameScreen(gm.get());
    using Game::UI::UIElement;
    EXPECT_FALSE(screen->IsElementActive(UIElement::CompassBtn)) << "nothing for sale";
    // The room stands close to the player, which shows that the button depends on the list holding
    // an entry and not on distance.
    auto* room = MakeRoom(Room(2, 60, 0), {2, 0, 2});
    EXPECT_TRUE(screen->IsElementActive(UIElement::CompassBtn)) << "a place for sale, near or far";
    BuyWithGems(room);
    EXPECT_FALSE(screen->IsElementActive(UIElement::CompassBtn)) << "bought: the list is empty again";
    // The screen lives in the scene, which outlasts gm during TearDown, so it is detached from the
    // manager first.
    screen->SetGameManager(nullptr);
}

TEST_F(PlaceCameraTest, AGuestsRequestShowsTheRequestButtonAndGivesTheCameraItsTargetUntilServed) {
    auto* screen = GameScreenTest::MakeGameScreenInViewManager(gm.get()).screen;
    ASSERT_NE(screen, nullptr);
    using Game::UI::UIElement;

    auto* room = MakeRoom(Room(2, 60, 0), {2, 0, 2});
    BuyWithGems(room);
    // Puts the room straight into the occupied state, so no guest has to walk in before a request
    // can be raised.
    room->SwitchToState(std::make_unique<RoomOccupiedState>());
    auto* request = room->ItemRequestController();
    ASSERT_TRUE(request && request->View());
    EXPECT_FALSE(screen->IsElementActive(UIElement::RequestBtn));

    // The flag is raised by hand to stand for the tutorial's wish, and the checks below expect the
    // request to use it up.
    room->GetInstantRequest = true;
    request->TargetInventory = Game::Config::InventoryType::SodaCan;
    request->FireUnitRequest();
    EXPECT_TRUE(screen->IsElementActive(UIElement::RequestBtn)) << "the screen tells the player a guest asks";
    EXPECT_FALSE(room->GetInstantRequest) << "the tutorial's instant request is given once";
    EXPECT_EQ(camera->PreDefinedTarget(PreDefinedTargetName::Request), request->View()->transform())
        << "the request button's pan has somewhere to go";

    request->FireItemFinished();
    EXPECT_FALSE(screen->IsElementActive(UIElement::RequestBtn)) << "served: the button goes";
    // Serving the guest must clear both request targets; one left behind would let the camera pan
    // to a request that is over.
    EXPECT_EQ(camera->PreDefinedTarget(PreDefinedTargetName::Request), nullptr);
    EXPECT_EQ(camera->PreDefinedTarget(PreDefinedTargetName::RequestUtil), nullptr);
    screen->SetGameManager(nullptr);
}

}  // namespace
