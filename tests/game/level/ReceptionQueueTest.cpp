// The reception's queue and check-in, and the guest's stay, on the real reception template with
// pooled guest figures but without the rest of the level: rooms are registry rooms, the clock and
// the tweens are stepped by hand.
#include <gtest/gtest.h>

#include "game/core/util/OrlUtil.h"
#include "game/level/characters/guests/RequestBillboardController.h"
#include "game/level/characters/guests/UnitIdleState.h"
#include "game/level/characters/guests/UnitInRoomState.h"
#include "game/level/characters/guests/UnitWalkToRemoveState.h"
#include "game/level/characters/guests/UnitWalkToRoomState.h"
#include "game/level/places/LevelView.h"
#include "game/level/places/modules/ReceptionModule.h"
#include "game/level/places/rooms/RoomAvailableState.h"
#include "game/level/places/rooms/RoomOccupiedState.h"
#include "game/level/places/rooms/RoomUsedState.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/render/SpriteLoader.h"
#include "platform/tween/TweenManager.h"
#include "tests/game/level/LevelFixture.h"

using namespace Game::Level;
using Game::Level::Unit::UnitController;

namespace {

// A guest is followed from the queue through check-in and its stay to the exit, on a reception
// built by Build and stepped by Run. Once a room from AddRoom is free, the module holds it for the
// front guest; the desk's finished event then sends that guest off and moves the queue up. Tests
// fire this event by hand in place of the player, and let receptionists do it where the level has
// them. Saved values such as the level or the cash have to be written before Build, which loads
// them. Rooms, areas and the map of guests to rooms are shared through the level's manager.
Game::Config::RoomConfig RoomCfg(int number, int area) {
    Game::Config::RoomConfig c;
    c.Number = number;
    c.Area = area;
    // The tests' sums match the first row: 10 paid in at the check-in and 5 left in the room after
    // the stay.
    c.Lvls = {{0, 0, 2, 10, 30, 5}, {300, 1, 1.7f, 20, 60, 10}};
    return c;
}

class ReceptionQueueTest : public LevelTest::LevelFixture {
protected:
    void SetUp() override {
        // The clock is made virtual before the level is set up, so that nothing there starts on
        // real time.
        Platform::Clock::UseVirtual(true);
        Platform::Application::ResetForTests();
        LevelFixture::SetUp();
        // This flag is static, so a request left open by one test would otherwise carry over into
        // the next.
        ReceptionModule::existRequest = false;
    }
    void TearDown() override {
        // The module goes before the rooms and areas it works with. It may already be gone, since
        // one test disposes of it itself. The manager's lists hold plain pointers to the fixture's
        // objects, so they are emptied too.
        if (module) module->Dispose();
        module.reset();
        rooms.clear();
        gm->Rooms.clear();
        gm->Areas.clear();
        Platform::Tweening::TweenManager::Instance().KillAll();
        LevelFixture::TearDown();
        Platform::Application::ResetForTests();
    }

    // The reception of world 1 at the given level, with one guest look, and rooms of areas 1 and 4.
    void Build(int receptionLvl = 0) {
        if (receptionLvl > 0) Platform::PlayerPrefs::SetInt("LvlHotel1Reception0", receptionLvl);
        auto* root = Platform::GameObject::Create("Level");
        levelView = root->AddComponent<LevelView>();
        auto tpl = Platform::Template::Load("Prefab/Moorvale1/Reception0");
        ASSERT_NE(tpl, nullptr);
        Platform::Object::Instantiate(*tpl, root->transform());
        auto* pools = Platform::GameObject::Create("Pools", root->transform());
        // The pools are filled in while their parent is inactive, so that whatever they do on
        // becoming active already finds a prefab and a parent.
        pools->SetActive(false);
        auto* guests = pools->AddComponent<Game::UI::Pool::ComponentPoolFactory>();
        guests->SetPrefab(Platform::Template::Load("Prefab/Guest"));
        guests->SetContent(root->transform());
        auto* staff = pools->AddComponent<Game::UI::Pool::ComponentPoolFactory>();
        staff->SetPrefab(Platform::Template::Load("Prefab/Receptionist"));
        staff->SetContent(root->transform());
        pools->SetActive(true);
        view = root->AddComponent<ReceptionModuleView>();
        view->SetPools({guests}, staff);
        context->Install(levelView);
        area1.Number = 1;
        area1.Model.IsPurchased = true;
        area4.Number = 4;
        area4.Model.IsPurchased = true;
        gm->Areas = {&area1, &area4};
        // The list of areas was replaced directly, so anything the manager had worked out from the
        // old one must be dropped before the module starts.
        gm->InvalidateCaches();
        module = std::make_unique<ReceptionModule>(view);
        // Injection has to come before Initialize, which needs the context's services.
        Injection::Injector(*context).Inject(module.get());
        module->Initialize();
    }
    RoomController& AddRoom(int number, int area) {
        auto cfg = RoomCfg(number, area);
        // The purchase is saved before the room is built, so that the room loads as bought and can
        // take guests.
        Platform::PlayerPrefs::SetInt("IsPurchasedHotel1Room" + std::to_string(number), 1);
        rooms.push_back(std::make_unique<RoomController>(nullptr, cfg, 1, *context));
        auto& room = *rooms.back();
        // Rooms stand 4 apart along x, the first at -4 and the second at -8. Each is held by
        // pointer, so references returned earlier stay valid as more are added.
        room.Position = {-4.0f * static_cast<float>(rooms.size()), 0, 4};
        room.Model.Area = area;
        gm->Rooms.push_back(&room);
        room.Initialize();
        return room;
    }
    // Frames of the level clock with the scene's frame (agents and tweens) stepped alongside.
    void Run(double seconds, double dt = 1.0 / 30) {
        // Both halves of a frame get the same step, so the level clock does not drift away from
        // the agents and tweens.
        Platform::Application::SetHeadlessFrameStep(dt);
        for (double t = 0; t < seconds; t += dt) {
            Platform::Application::Step();
            Frame(dt);
        }
    }
    LineController& Line(int i) { return module->Reception()->Lines()[static_cast<std::size_t>(i)]; }
    ItemController* Desk(int i) { return module->Reception()->Items()[static_cast<std::size_t>(i)].get(); }
    // The manager's list is where the player finds work. A desk is on it only while the player may
    // serve it, so not without a held room and not when a receptionist runs it.
    bool Listed(ItemController* spot) {
        return std::find(gm->Items().begin(), gm->Items().end(), spot) != gm->Items().end();
    }

    LevelView* levelView = nullptr;
    ReceptionModuleView* view = nullptr;
    std::unique_ptr<ReceptionModule> module;
    std::vector<std::unique_ptr<RoomController>> rooms;
    AreaController area1, area4;
};

TEST_F(ReceptionQueueTest, AtLevelZeroThePlayerChecksTheFrontGuestInAndTheQueueRefills) {
    Build();
    ASSERT_EQ(module->ItemsMap().size(), 1u) << "one desk at level 0, served by the player";
    const auto places = Line(0).PlaceUnitMap().size();
    EXPECT_EQ(module->Customers().size(), places) << "queue 0 is filled at once";
    Run(1);
    EXPECT_EQ(module->ItemsMap()[0].second, nullptr) << "no free room: nothing is reserved";
    EXPECT_FALSE(Listed(Desk(0)));

    RoomController& room = AddRoom(1, 1);
    Run(8);  // the guests walk up from the spawn point
    ASSERT_TRUE(Line(0).Arranged());
    ASSERT_EQ(module->ItemsMap()[0].second, &room);
    EXPECT_FALSE(room.IsAvailable) << "held for the front guest";
    EXPECT_FLOAT_EQ(Desk(0)->Model().Duration, 1.0f);
    EXPECT_TRUE(Listed(Desk(0))) << "the player may serve it";

    // The guest must be fetched before the desk fires, because the queue closes up within that
    // call and the front place then holds someone else.
    UnitController* front = Line(0).GetFirstCustomer();
    ASSERT_NE(front, nullptr);
    // No frame runs after this, so all that is checked below must happen inside the event: the
    // room given, the fee paid, the queue moved.
    Desk(0)->FireItemFinished();
    EXPECT_EQ(gm->CustomerRoomMap().at(front), &room);
    EXPECT_NE(dynamic_cast<Unit::UnitWalkToRoomState*>(front->CurrentState()), nullptr);
    EXPECT_EQ(front->Area, 1);
    EXPECT_EQ(front->RoomLvl, 1);
    EXPECT_EQ(module->Reception()->Model.Cash, 10) << "the room's entrance fee";
    EXPECT_NE(Line(0).GetFirstCustomer(), front) << "the queue closes up";
    // The guest sent off still counts as a customer until it has left. With n places there are n -
    // 1 still waiting, one new at the back and one walking, which makes n + 1.
    EXPECT_EQ(module->Customers().size(), places + 1) << "and a new guest joins at the back";
    EXPECT_EQ(module->ItemsMap()[0].second, nullptr);
}

TEST_F(ReceptionQueueTest, ARoomHeldForACheckInThatSendsNoGuestIsFreeAgain) {
    Build();
    RoomController& room = AddRoom(1, 1);
    Run(8);
    ASSERT_EQ(module->ItemsMap()[0].second, &room);
    // The front guest is gone before the check-in ends.
    Line(0).PlaceUnitMap().front().unit = nullptr;
    Desk(0)->FireItemFinished();
    EXPECT_TRUE(room.IsAvailable);
    EXPECT_EQ(module->Reception()->Model.Cash, 0) << "no guest, no fee";
    Run(1);
    EXPECT_EQ(module->ItemsMap()[0].second, &room) << "the next frame can hold it again";
}

TEST_F(ReceptionQueueTest, EntranceCashAboveTheCapIsDropped) {
    // With 49995 already in the till, a fee of 10 meets a cap of 50000, so 5 is paid in and the
    // rest is lost.
    Platform::PlayerPrefs::SetInt("CashHotel1Reception0", 49995);
    Build();
    AddRoom(1, 1);
    Run(8);
    Desk(0)->FireItemFinished();
    EXPECT_EQ(module->Reception()->Model.Cash, 50000);
    EXPECT_EQ(module->FeesPaid(), 5) << "only what fits under the cap is paid in";
}

TEST_F(ReceptionQueueTest, ReceptionistsOpenTheirDesksAndCheckInByThemselves) {
    Build(2);
    ASSERT_EQ(module->ItemsMap().size(), 2u);
    EXPECT_FALSE(Listed(Desk(0)));
    EXPECT_FALSE(Listed(Desk(1)));
    EXPECT_EQ(module->Customers().size(), Line(0).PlaceUnitMap().size() + Line(1).PlaceUnitMap().size());
    // Desk 1 serves areas 4 and 5 first; desk 0 areas 1 to 3.
    RoomController& inArea4 = AddRoom(6, 4);
    // The test fires no desk event here, so any check-in counted must come from a receptionist.
    Run(10);
    EXPECT_GE(module->CheckIns(), 1);
    EXPECT_EQ(inArea4.CurrentState() != nullptr, true);
    EXPECT_FALSE(inArea4.IsAvailable);
}

TEST_F(ReceptionQueueTest, AGuestStaysPaysItsTipLeavesTheRoomUsedAndWalksOut) {
    Build();
    RoomController& room = AddRoom(1, 1);
    Run(8);
    UnitController* guest = Line(0).GetFirstCustomer();
    Desk(0)->FireItemFinished();
    Run(8);
    EXPECT_NE(dynamic_cast<RoomOccupiedState*>(room.CurrentState()), nullptr);
    EXPECT_NE(dynamic_cast<Unit::UnitInRoomState*>(guest->CurrentState()), nullptr);
    EXPECT_EQ(room.customerUnit, guest);
    Run(12);
    EXPECT_NE(dynamic_cast<RoomUsedState*>(room.CurrentState()), nullptr);
    EXPECT_EQ(room.Model.Cash, 5) << "the stay fee, times a tip skill of 1";
    // The guest serves only as a key here and is not looked into, since by this time it may be on
    // its way out or gone.
    EXPECT_EQ(gm->CustomerRoomMap().count(guest), 0u);
    Run(1);
    EXPECT_EQ(module->CustomersRemoved(), 1) << "out through the exit, its figure back in the pool";
}

TEST_F(ReceptionQueueTest, ARequestWithNoActiveRequestSpotIsDroppedAndTheStayGoesOn) {
    Build();
    AddRoom(3, 1).IsAvailable = false;  // a bought room 3 opens requests in world 1; it takes no guest
    RoomController& room = AddRoom(1, 1);
    // An hour of the request clock has run: the next check-in gives a request.
    for (int s = 0; s < 200; ++s) module->OneSecondTick();
    Run(8);
    UnitController* guest = Line(0).GetFirstCustomer();
    Desk(0)->FireItemFinished();
    // The request is given at the check-in itself, before the guest has reached the room, and
    // giving it sets the counter back to 0.
    ASSERT_TRUE(guest->haveRequest);
    EXPECT_TRUE(ReceptionModule::existRequest);
    EXPECT_EQ(module->RequestCounter(), 0);
    Run(8);
    EXPECT_FALSE(guest->haveRequest) << "no supply room offers anything to ask for";
    // Dropping the request must clear the shared flag too, as the request clock rests for as long
    // as it is set.
    EXPECT_FALSE(ReceptionModule::existRequest);
    EXPECT_NE(dynamic_cast<Unit::UnitInRoomState*>(guest->CurrentState()), nullptr);
    EXPECT_FALSE(room.ItemRequestController()->isAvailable);
}

TEST_F(ReceptionQueueTest, AnOfferedRequestWaitsForItsItemThenTheStayGoesOn) {
    Build();
    // This hook takes the place of the supply rooms. With a single type on offer, the guest's
    // choice is certain.
    gm->GET_ACTIVE_REQUEST_TYPES = [] {
        return std::vector<Game::Config::InventoryType>{Game::Config::InventoryType::SodaCan};
    };
    AddRoom(3, 1).IsAvailable = false;
    RoomController& room = AddRoom(1, 1);
    for (int s = 0; s < 200; ++s) module->OneSecondTick();
    Run(8);
    UnitController* guest = Line(0).GetFirstCustomer();
    Desk(0)->FireItemFinished();
    Run(8);
    EXPECT_TRUE(guest->haveRequest);
    EXPECT_TRUE(room.ItemRequestController()->isAvailable);
    EXPECT_EQ(room.ItemRequestController()->TargetInventory, Game::Config::InventoryType::SodaCan);
    EXPECT_EQ(guest->Emote, Game::Config::InventoryType::SodaCan);
    auto* bubble = guest->View()->Emote();
    ASSERT_TRUE(bubble && bubble->activeSelf()) << "the guest's bubble shows over its head";
    auto* icon = bubble->GetComponent<Unit::RequestBillboardController>()->SpriteRenderer();
    // The images are compared by identity, so this relies on the loader returning the same one for
    // the same path.
    EXPECT_EQ(icon->image(), Platform::SpriteLoader::Load("Sprites/IconUI/Icon_UI_SodaCan"));
    for (int s = 0; s < 200; ++s) module->OneSecondTick();
    EXPECT_EQ(module->RequestCounter(), 0) << "the request clock rests while a request is open";
    room.ItemRequestController()->FireItemFinished();
    EXPECT_FALSE(ReceptionModule::existRequest);
    EXPECT_FALSE(bubble->activeSelf()) << "served, the bubble goes";
    // Only the request's payment is in the room so far; the stay fee comes later, when the stay
    // ends.
    EXPECT_EQ(room.Model.Cash, Orl::OrlUtil::GetCashRequestAmount());
    EXPECT_NE(dynamic_cast<Unit::UnitInRoomState*>(guest->CurrentState()), nullptr);
    Run(20);
    EXPECT_EQ(module->CustomersRemoved(), 1) << "served, it finishes its stay and walks out";
}

TEST_F(ReceptionQueueTest, TheStaysPendingStepsDieWithTheStateAndTheLevel) {
    Build();
    RoomController& room = AddRoom(1, 1);
    Run(8);
    UnitController* guest = Line(0).GetFirstCustomer();
    Desk(0)->FireItemFinished();
    Run(7);  // in the bath, its soak pending on a real-time delay
    ASSERT_NE(dynamic_cast<Unit::UnitInRoomState*>(guest->CurrentState()), nullptr);
    // The figure is fetched while the guest is in its stay, and its position is noted only after
    // the switch, so that a move made by the switch itself does not count.
    auto* figure = guest->View();
    // Another state takes the guest over: the soak's end must not reach it.
    guest->SwitchToState(std::make_unique<Unit::UnitIdleState>());
    const auto at = figure->transform()->position();
    // With the 7 s before it, this makes 22 s since the check-in. The full stay tested above ends
    // within 20, so a soak that was still pending would have shown by now.
    Run(15);
    EXPECT_NE(dynamic_cast<RoomOccupiedState*>(room.CurrentState()), nullptr) << "no stay fee, no leaving";
    EXPECT_EQ(room.Model.Cash, 0);
    EXPECT_EQ(figure->transform()->position(), at) << "the figure is not moved";

    // Now with the level gone in mid-stay: nothing runs on the freed guests.
    UnitController* next = Line(0).GetFirstCustomer();
    // The first room stays occupied, since nothing ends that stay any more, so the next guest
    // needs a room of its own.
    RoomController& room2 = AddRoom(2, 1);
    Run(2);
    Desk(0)->FireItemFinished();
    Run(7);
    (void)next;
    (void)room2;
    module->Dispose();
    // Freeing the module here also makes the teardown skip its own Dispose.
    module.reset();
    // Nothing is checked after this. The test holds if the steps still pending from the stay run
    // out without touching the freed guests.
    Run(15);
}

}  // namespace
