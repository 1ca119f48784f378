// A room's life without a scene: hidden until its area and the world's progress allow it, bought
// in steps on its spot, then upgraded; what was paid survives a restart.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "game/core/level/LevelServices.h"
#include "game/level/places/areas/AreaController.h"
#include "game/level/places/rooms/RoomAvailableState.h"
#include "game/level/places/rooms/RoomController.h"
#include "game/level/places/rooms/RoomHiddenState.h"
#include "game/level/places/rooms/RoomOccupiedState.h"
#include "game/level/places/rooms/RoomReadyToPurchaseState.h"
#include "game/level/places/rooms/RoomUpdateState.h"
#include "game/level/places/rooms/RoomUsedState.h"
#include "tests/game/SeamFakes.h"
#include "tests/game/level/LevelFixture.h"

using namespace Game::Level;

namespace {

// Rooms are built with no view, so the tests drive the controller, its states and the saved model
// purely through events and frames. Make registers a room with the level and initializes it, which
// picks the first state from what is saved; Stand then plays the paying player, and GuestArrived,
// GuestLeft and the item events move the room on. A restart is played by disposing the room and
// making a new one over the same saved values. The last test needs no level and checks the numbers
// of RoomModel alone.
Game::Config::RoomConfig Room(int number, int area, int price, int target) {
    Game::Config::RoomConfig c;
    c.Number = number;
    c.Area = area;
    c.PricePurchase = price;
    c.TargetPurchaseProgress = target;
    c.PurchaseProgressReward = 1;
    c.UpdateProgressReward = 2;
    // The tests below rely on these columns: upgrade price, progress the upgrade needs, cleaning
    // time, entrance fee, entrance fee with an ad, stay fee. Row 1 thus costs 300 and needs
    // progress 1.
    c.Lvls = {{0, 0, 2, 10, 30, 5}, {300, 1, 1.7f, 20, 60, 10}, {600, 3, 1.4f, 30, 90, 15}};
    return c;
}

// The fixture owns both areas and the test owns its rooms; the level's lists hold plain pointers
// to them. A room must be disposed by the test that made it.
class RoomStatesTest : public LevelTest::LevelFixture {
protected:
    std::unique_ptr<RoomController> Make(const Game::Config::RoomConfig& cfg) {
        // Area 1 is bought and area 2 is not, as in a new world.
        if (gm->Areas.empty()) {
            // This runs for the first room only; a second room made in the same test shares these
            // areas.
            area1.Number = 1;
            area1.Model.IsPurchased = true;
            area2.Number = 2;
            gm->Areas = {&area1, &area2};
            // The area list was written directly, so anything the level had cached from the old
            // list must be dropped before a room asks for its area.
            gm->InvalidateCaches();
        }
        auto room = std::make_unique<RoomController>(nullptr, cfg, 1, *context);
        gm->Rooms.push_back(room.get());
        // Initialize comes after the room is in the level's list, and it may change state at once:
        // a free room with target 0 comes back already available.
        room->Initialize();
        return room;
    }
    // Stands the player on the spot for the given seconds (the spot raises every 0.2 s).
    void Stand(RoomController& room, double seconds) {
        // Each pass reports 1/60 s on the spot and then runs one frame. Half a second is about 30
        // passes, enough for two raises; three seconds give about fifteen.
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            room.ItemBuyUpdate()->FirePlayerOnItem(1.0f / 60);
            Frame();
        }
    }
    void TearDown() override {
        // The lists are emptied before the base tears the level down, so it can't reach rooms that
        // ended with the test body.
        gm->Rooms.clear();
        gm->Areas.clear();
        LevelFixture::TearDown();
    }
    AreaController area1, area2;
};

// The cast also accepts a state derived from S, and gives false when the room has no state.
template <class S>
bool In(const RoomController& r) {
    return dynamic_cast<S*>(r.CurrentState()) != nullptr;
}

TEST_F(RoomStatesTest, WaitsForItsAreaAndProgressThenOpensItsSpotTheSameFrame) {
    auto other = Make(Room(2, 2, 200, 0));  // area 2 is not bought
    EXPECT_TRUE(In<RoomHiddenState>(*other));
    auto room = Make(Room(1, 1, 60, 2));
    EXPECT_TRUE(In<RoomHiddenState>(*room)) << "progress 0 is below the target 2";
    EXPECT_TRUE(std::find(gm->Items().begin(), gm->Items().end(), room->ItemBuyUpdate()) ==
                gm->Items().end());
    // One event reaches both rooms. Target 2 is met for the first, while the second has target 0
    // and is held back by its area alone. No frame runs before the checks, so the switch has to
    // happen inside the event.
    gm->FireProgressChanged(2);
    EXPECT_TRUE(In<RoomReadyToPurchaseState>(*room));
    EXPECT_TRUE(std::find(gm->Items().begin(), gm->Items().end(), room->ItemBuyUpdate()) !=
                gm->Items().end());
    EXPECT_TRUE(In<RoomHiddenState>(*other)) << "its area is still closed";
    room->Dispose();
    other->Dispose();
}

TEST_F(RoomStatesTest, IsBoughtInStepsGrantsItsProgressAndOpens) {
    auto room = Make(Room(1, 1, 60, 0));
    ASSERT_TRUE(In<RoomReadyToPurchaseState>(*room));
    int granted = 0, purchased = 0;
    std::string entity;
    // The delegates are kept in variables because the same ones must be passed to -= at the end;
    // they capture locals by reference and may not stay subscribed after the test.
    auto onProgress = Platform::Delegate<void(Platform::Vector3, int, Game::ProgressActionType, std::string)>(
        [&](Platform::Vector3, int d, Game::ProgressActionType, std::string e) {
            granted += d;
            entity = e;
        });
    auto onBought = Platform::Delegate<void(RoomController*)>([&](RoomController*) { ++purchased; });
    gm->ADD_GAME_PROGRESS() += onProgress;
    gm->ROOM_PURCHASED() += onBought;
    Stand(*room, 0.5);
    EXPECT_GT(gm->Model->MoorvaleCash(), 40) << "a few steps, not the whole price at once";
    EXPECT_LT(gm->Model->MoorvaleCash(), 100);
    // What is saved is the price still to pay, not the sum paid: after 20 of 60 the entry would
    // read 40.
    EXPECT_EQ(gm->Model->LoadPlacePurchaseProgress(room->ID()), std::to_string(room->Model.PricePurchase));
    Stand(*room, 3);
    // The 3 seconds are longer than the rest of the price needs, so this also shows that paying
    // stops at the price: 100 - 60 = 40.
    EXPECT_EQ(gm->Model->MoorvaleCash(), 40);
    EXPECT_TRUE(room->Model.IsPurchased);
    EXPECT_TRUE(gm->Model->LoadPlaceIsPurchased(room->ID()));
    EXPECT_EQ(gm->Model->LoadPlacePurchaseProgress(room->ID()), "");
    // The grant is the config's PurchaseProgressReward of 1, and it comes once for the whole
    // purchase, not with each step.
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(entity, "room_1_area_1");
    EXPECT_EQ(purchased, 1);
    EXPECT_TRUE(In<RoomAvailableState>(*room));
    EXPECT_TRUE(room->IsAvailable);
    gm->ADD_GAME_PROGRESS() -= onProgress;
    gm->ROOM_PURCHASED() -= onBought;
    room->Dispose();
}

TEST_F(RoomStatesTest, APartlyPaidPriceIsKeptAcrossARestart) {
    Platform::PlayerPrefs::SetString("model", "{\"Cash\":25,\"Hotel\":1}");
    Start(25);
    auto room = Make(Room(1, 1, 60, 0));
    Stand(*room, 3);
    EXPECT_EQ(gm->Model->MoorvaleCash(), 0);
    // All 25 went into the price, 60 - 25 = 35, and the room stays unbought with the spot waiting.
    EXPECT_EQ(room->Model.PricePurchase, 35);
    // The old room goes before Start sets the level up again, so that it doesn't outlive the level
    // it was built on.
    room->Dispose();
    room.reset();
    // Back with more cash: the payment resumes from 35, not 60.
    Platform::PlayerPrefs::SetString("model", "{\"Cash\":100,\"Hotel\":1}");
    Start(100);
    room = Make(Room(1, 1, 60, 0));
    EXPECT_EQ(room->Model.PricePurchase, 35);
    Stand(*room, 3);
    EXPECT_TRUE(room->Model.IsPurchased);
    // Only the remainder was charged: 100 - 35 = 65. Paying the full 60 again would leave 40.
    EXPECT_EQ(gm->Model->MoorvaleCash(), 65);
    room->Dispose();
}

TEST_F(RoomStatesTest, JunkInTheSavedProgressIsClearedAndTheFullPriceApplies) {
    // The cases cover text, a number with a tail, a negative, a sum above the price of 60, a lone
    // underscore and a number too long for 64 bits. A bad entry is dropped whole: "12_x" must not
    // be read as 12.
    struct Case {
        const char* saved;
    } cases[] = {{"abc"}, {"12_x"}, {"-5"}, {"999999"}, {"_"}, {"99999999999999999999"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        // A new capture for each case keeps a warning from the case before from satisfying the
        // check.
        LevelTest::LogCapture log;
        // The entry has to be in place before Make, because the room takes over its saved progress
        // while it is built and initialized.
        Platform::PlayerPrefs::SetString("PurchaseProgressHotel1Room1", c.saved);
        auto room = Make(Room(1, 1, 60, 0));
        EXPECT_EQ(room->Model.PricePurchase, 60);
        EXPECT_EQ(gm->Model->LoadPlacePurchaseProgress("Hotel1Room1"), "");
        EXPECT_TRUE(log.Has("PurchaseProgressHotel1Room1"));
        room->Dispose();
        gm->Rooms.clear();
    }
}

TEST_F(RoomStatesTest, AnUpgradeIsPaidWhenProgressAllowsAndAPendingDecorChoiceIsRestored) {
    Platform::PlayerPrefs::SetString("model", "{\"Cash\":1000,\"Hotel\":1}");
    Start(1000);
    auto room = Make(Room(0, 1, 0, 0));  // the starting room: bought for nothing
    ASSERT_TRUE(In<RoomAvailableState>(*room));
    // The available state is also a RoomUpdateState. The pointer is used again after the progress
    // event, so that event must update the state in place and not replace it.
    auto* state = dynamic_cast<RoomUpdateState*>(room->CurrentState());
    EXPECT_FALSE(state->IsUpgradable()) << "level 2 needs progress 1";
    Stand(*room, 1);
    EXPECT_EQ(gm->Model->MoorvaleCash(), 1000) << "no payment while the upgrade is out of reach";
    // The model gets the new progress first, so a handler that reads it during the event already
    // finds 1.
    gm->Model->SaveProgress(1);
    gm->FireProgressChanged(1);
    EXPECT_TRUE(state->IsUpgradable());
    // Paid, then quit before the decor choice ends.
    while (!room->IsUpgradePending()) {
        room->ItemBuyUpdate()->FirePlayerOnItem(0.25f);
        ASSERT_GT(gm->Model->MoorvaleCash(), 0);
    }
    EXPECT_EQ(gm->Model->MoorvaleCash(), 700);
    // A saved "0" means fully paid but not finished, which differs from a cleared entry. It is
    // what lets the next start find the upgrade without charging the 300 again.
    EXPECT_EQ(gm->Model->LoadPlacePurchaseProgress(room->ID()), "0");
    room->Dispose();
    room.reset();
    // The cash is still expected to be 700 at the end, so the saved model counts here and not this
    // 1000.
    Start(1000);
    room = Make(Room(0, 1, 0, 0));
    EXPECT_TRUE(room->IsUpgradePending()) << "the paid upgrade comes back at its decor choice";
    // Nobody picks a decor; the frames alone let the choice run out and the upgrade complete.
    for (int i = 0; i < 120; ++i) Frame();
    // Levels count from 0, so 1 is the second row of the table.
    EXPECT_EQ(room->Model.Lvl, 1);
    EXPECT_EQ(gm->Model->LoadPlaceLvl(room->ID()), 1);
    EXPECT_EQ(gm->Model->LoadPlacePurchaseProgress(room->ID()), "");
    EXPECT_EQ(gm->Model->MoorvaleCash(), 700) << "nothing is charged twice";
    room->Dispose();
}

TEST_F(RoomStatesTest, AGuestsStayLeavesTheRoomUsedUntilItIsCleaned) {
    auto room = Make(Room(1, 1, 0, 0));
    ASSERT_TRUE(In<RoomAvailableState>(*room));
    room->GuestLeft();  // out of turn: nothing happens
    EXPECT_TRUE(In<RoomAvailableState>(*room));
    room->GuestArrived();
    EXPECT_TRUE(In<RoomOccupiedState>(*room));
    EXPECT_FALSE(room->IsAvailable);
    room->GuestLeft();
    ASSERT_TRUE(In<RoomUsedState>(*room));
    EXPECT_TRUE(gm->Model->LoadPlaceIsUsed(room->ID()));
    auto* clean = room->Items().front().get();
    EXPECT_TRUE(std::find(gm->Items().begin(), gm->Items().end(), clean) != gm->Items().end());
    EXPECT_GT(clean->Model().Duration, 0);
    room->Dispose();
    room.reset();
    // The level's list still holds the pointer to the room just freed, so it is emptied before the
    // next one is made.
    gm->Rooms.clear();
    room = Make(Room(1, 1, 0, 0));
    EXPECT_TRUE(In<RoomUsedState>(*room)) << "a restart finds the room still to be cleaned";
    // The finish event alone frees the room. FirePlayerDoQuest isn't needed for that; it matters
    // only for the daily quest.
    room->Items().front().get()->FireItemFinishedByPlayer();
    EXPECT_TRUE(In<RoomAvailableState>(*room));
    EXPECT_FALSE(gm->Model->LoadPlaceIsUsed(room->ID()));
    EXPECT_TRUE(std::find(gm->Items().begin(), gm->Items().end(), room->Items().front().get()) ==
                gm->Items().end());
    room->GuestArrived();
    // The argument true marks the VIP's leaving, which skips the used state, so there is nothing
    // to clean.
    room->GuestLeft(true);
    EXPECT_TRUE(In<RoomAvailableState>(*room)) << "after the VIP the room is ready at once";
    room->Dispose();
}

TEST_F(RoomStatesTest, DisposingTheRoomRemovesEveryHandlerItSubscribed) {
    // Target 5 keeps the room hidden, the state that waits for progress and for its area and so
    // has handlers to remove.
    auto room = Make(Room(1, 1, 60, 5));
    ASSERT_TRUE(In<RoomHiddenState>(*room));
    room->Dispose();
    EXPECT_EQ(gm->PROGRESS_CHANGED().Count(), 0);
    EXPECT_EQ(gm->LEVEL_CHANGED().Count(), 0);
    EXPECT_EQ(gm->AREA_PURCHASED().Count(), 0);
    EXPECT_EQ(room->ItemBuyUpdate()->PLAYER_ON_ITEM().Count(), 0);
    EXPECT_EQ(timer.TICK().Count(), 0);
    // 99 is far above the target of 5 and area 1 is bought, so a handler left behind would try to
    // open the room.
    gm->FireProgressChanged(99);  // nothing left listening: must not touch the disposed room
}

}  // namespace

namespace {

class RoomCleaningTest : public RoomStatesTest {
protected:
    void SetUp() override {
        RoomStatesTest::SetUp();
        // The fake quest service counts only QClean events; other quest types pass without effect.
        Game::LevelServices::DailyQuests.Set(SeamFakes::Quests([this](Game::DailyQuestType type) {
            if (type == Game::DailyQuestType::QClean) ++cleanQuests;
        }));
    }
    void TearDown() override {
        // The fake's callback points into this fixture, so it is taken out before the base
        // teardown and before the fixture goes.
        Dask::Core::Seams::ResetAll();
        RoomStatesTest::TearDown();
    }
    // A bought room a guest has just left.
    std::unique_ptr<RoomController> UsedRoom() {
        auto room = Make(Room(1, 1, 0, 0));
        room->GuestArrived();
        room->GuestLeft();
        return room;
    }
    int cleanQuests = 0;
};

TEST_F(RoomCleaningTest, OnlyARoomThePlayerCleanedHimselfCountsForTheDailyQuest) {
    auto room = UsedRoom();
    ASSERT_TRUE(In<RoomUsedState>(*room));
    // Without a view the room has a single cleaning item, so finishing the front one cleans the
    // whole room.
    room->Items().front().get()->FireItemFinished();  // a cleaner's work
    EXPECT_TRUE(In<RoomAvailableState>(*room));
    EXPECT_EQ(cleanQuests, 0);

    room->GuestArrived();
    room->GuestLeft();
    // The order matters: this event credits the item to the player, and the finish below frees the
    // room and decides on the quest from that credit.
    room->Items().front().get()->FirePlayerDoQuest();  // the player's, as his cleaning state raises it
    room->Items().front().get()->FireItemFinishedByPlayer();
    EXPECT_TRUE(In<RoomAvailableState>(*room));
    EXPECT_EQ(cleanQuests, 1);
    // The count starts again from zero for the next guest. A leftover 1 could credit the player
    // with a room that a cleaner did.
    EXPECT_EQ(room->PlayerCleanCount(), 0);
    room->Dispose();
}

TEST_F(RoomCleaningTest, SetRoomCleanCleansADirtyRoomOnceAndLeavesOtherStatesAlone) {
    auto room = Make(Room(1, 1, 0, 0));
    ASSERT_TRUE(In<RoomAvailableState>(*room));
    // Comparing the state's address shows that the state was not swapped for a new one, which a
    // check of its type would miss.
    auto* before = room->CurrentState();
    room->SetRoomClean();
    EXPECT_EQ(room->CurrentState(), before) << "available: unchanged";
    room->GuestArrived();
    before = room->CurrentState();
    room->SetRoomClean();
    EXPECT_EQ(room->CurrentState(), before) << "occupied: unchanged";

    room->GuestLeft();
    ASSERT_TRUE(In<RoomUsedState>(*room));
    room->SetRoomClean();
    EXPECT_TRUE(In<RoomAvailableState>(*room));
    EXPECT_FALSE(room->IsUsed);
    EXPECT_FALSE(gm->Model->LoadPlaceIsUsed(room->ID())) << "a restart finds it clean";
    // No time left means no work left, the same as after real cleaning, though no item event was
    // fired.
    EXPECT_LE(room->Items().front().get()->Model().Duration, 0);
    EXPECT_TRUE(std::find(gm->Items().begin(), gm->Items().end(), room->Items().front().get()) ==
                gm->Items().end());
    EXPECT_EQ(cleanQuests, 0) << "nobody cleaned it";
    room->Dispose();
}

TEST_F(RoomStatesTest, ASavedLevelBeyondTheTableKeepsTheTopLevelWithAWarning) {
    LevelTest::LogCapture log;
    // Both values are saved before Make. Level 7 is outside the table of three rows, whose last
    // index is 2.
    gm->Model->SavePlaceLvl("Hotel1Room1", 7);
    gm->Model->SavePlaceIsPurchased("Hotel1Room1");
    auto room = Make(Room(1, 1, 0, 0));
    EXPECT_EQ(room->Model.Lvl, 2);
    // At the top the next level equals the current one, so a lookup of the next row stays inside
    // the table.
    EXPECT_EQ(room->Model.LvlNext, 2);
    EXPECT_TRUE(room->Model.IsMaxed);
    EXPECT_TRUE(log.Has("[RoomModel] Lvl (7) exceeds Lvls.Length (3), capping to 2"));
    EXPECT_EQ(room->StayFee(), 15) << "the top level's fee";
    room->Dispose();
}

TEST(RoomModelTest, FeesFollowTheLookAndFloatProductsAreClampedToWholeNumbers) {
    Game::Config::RoomConfig cfg = Room(0, 1, 10, 0);
    cfg.Lvls = {{0, 0, 2, 10, 30, 5}};
    // The fees come straight from the row: 10, 30 and 5 are its last three columns.
    RoomModel model("Hotel1Room0", 0, cfg, 2);
    EXPECT_EQ(model.EntranceFee, 10);
    EXPECT_EQ(model.EntranceFeeAds, 30);
    EXPECT_EQ(model.StayFee, 5);
    EXPECT_TRUE(model.IsMaxed) << "one level: nothing to upgrade";
    // The fraction is cut toward zero, so -3.99 gives -3 where rounding down would give -4. Values
    // beyond int stop at its limits and NaN becomes 0; a plain cast of those is undefined in C++,
    // so they must be caught before converting.
    struct Case {
        double value;
        int expected;
    } cases[] = {{3.99, 3}, {-3.99, -3}, {1e12, INT_MAX}, {-1e12, INT_MIN}, {std::nan(""), 0}};
    for (auto& c : cases) EXPECT_EQ(RoomModel::ToInt(c.value), c.expected) << c.value;
}

}  // namespace
