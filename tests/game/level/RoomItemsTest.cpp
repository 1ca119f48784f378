// A dirty room is cleaned item by item, as shipped (world 1's room template): every item is out with
// the room's cleaning time and its used look and fill bar, each cleaned item turns back to its free
// look, and the room is free again only after the last one. Who cleaned decides the rest: the player
// earns the daily quest only for a room he cleaned whole, and his last item is a break for an ad.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "game/core/level/LevelServices.h"
#include "game/level/places/areas/AreaController.h"
#include "game/level/places/rooms/RoomAvailableState.h"
#include "game/level/places/rooms/RoomController.h"
#include "game/level/places/rooms/RoomUsedState.h"
#include "game/level/places/rooms/RoomView.h"
#include "game/services/AdsManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "tests/game/SeamFakes.h"
#include "tests/game/level/RoomLevelFixture.h"

using namespace Game::Level;

namespace {

class RoomItemsTest : public LevelTest::RoomLevelFixture {
protected:
    void SetUp() override {
        RoomLevelFixture::SetUp();
        ads = Platform::GameObject::Create("Ads")->AddComponent<Game::Services::AdsManager>();
        Game::LevelServices::DailyQuests.Set(SeamFakes::Quests([this](Game::DailyQuestType type) {
            if (type == Game::DailyQuestType::QClean) ++cleanQuests;
        }));
    }
    void TearDown() override {
        EndRoom();
        Dask::Core::Seams::ResetAll();
        if (object) Platform::Object::DestroyImmediate(object);
        object = nullptr;
        if (ads) Platform::Object::DestroyImmediate(ads->gameObject());
        ads = nullptr;
        cleanQuests = 0;
        RoomLevelFixture::TearDown();
    }
    // World 1's room 1, bought at level `lvl`, in the state a guest leaves it.
    void UsedRoom(int lvl) {
        auto tmpl = Platform::Template::Load("Prefab/Moorvale1/Room1");
        ASSERT_TRUE(tmpl);
        object = Platform::Object::Instantiate(*tmpl, nullptr);
        Platform::Application::Step();  // the views start
        Game::Config::RoomConfig cfg;
        cfg.Number = 1;
        cfg.Area = 1;
        cfg.Lvls = {{0, 0, 2, 10, 30, 5}, {300, 1, 1.5f, 20, 60, 10}, {600, 3, 1, 30, 90, 15}};
        gm->Model->SavePlaceIsPurchased("Hotel1Room1");
        gm->Model->SavePlaceLvl("Hotel1Room1", lvl);
        room = std::make_unique<RoomController>(object->GetComponent<RoomView>(), cfg, 1, *context);
        gm->Rooms.push_back(room.get());
        room->Initialize();
        room->GuestArrived();
        room->GuestLeft();
        Platform::Application::Step();  // the bought room's items start and draw
    }
    bool Listed(const ItemController* spot) const {
        return std::find(gm->Items().begin(), gm->Items().end(), spot) != gm->Items().end();
    }
    // Which look an item shows: 'f' free, 'u' used, '?' none or both; the mesh must be the level's.
    char Look(const ItemRoomController& item) const {
        auto shows = [&](ConstructionItemView* looks) {
            auto& meshes = looks->MeshesLvs();
            for (size_t i = 0; i < meshes.size(); ++i)
                if (meshes[i]->activeSelf() != (static_cast<int>(i) == room->Model.Lvl)) return false;
            return true;
        };
        auto* v = item.View();
        const bool none = [&] {
            for (auto* looks : {v->Available(), v->Used()})
                for (auto& m : looks->MeshesLvs())
                    if (m->activeSelf()) return false;
            return true;
        }();
        if (none) return '?';
        if (shows(v->Available()) && !v->Used()->MeshesLvs()[room->Model.Lvl]->activeSelf()) return 'f';
        if (shows(v->Used()) && !v->Available()->MeshesLvs()[room->Model.Lvl]->activeSelf()) return 'u';
        return '?';
    }
    // The work on an item done by the player (his cleaning state's events) or by a cleaner.
    static void Clean(ItemRoomController& item, bool byPlayer) {
        item.Model().Duration = 0;
        item.Model().SetChanged();
        if (byPlayer) {
            item.FirePlayerDoQuest();
            item.FireItemFinishedByPlayer();
        } else {
            item.FireItemFinished();
        }
    }

    Game::Services::AdsManager* ads = nullptr;
    Platform::GameObject* object = nullptr;
    int cleanQuests = 0;
};

TEST_F(RoomItemsTest, EveryItemOfADirtyRoomIsOutWithItsUsedLookAndTheRoomsCleaningTime) {
    UsedRoom(1);
    ASSERT_TRUE(dynamic_cast<RoomUsedState*>(room->CurrentState()));
    ASSERT_GE(room->Items().size(), 2u);
    for (const auto& item : room->Items()) {
        EXPECT_TRUE(Listed(item.get())) << "the player and the cleaners find every item";
        EXPECT_FLOAT_EQ(item->Model().Duration, 1.5f) << "the cleaning time of the room's level";
        EXPECT_EQ(item->RoomIndex, 1);
        EXPECT_EQ(Look(*item), 'u');
        EXPECT_TRUE(item->View()->FillBar()->Holder()->activeSelf()) << "its fill bar shows the work left";
    }
}

TEST_F(RoomItemsTest, TheRoomIsFreeOnlyAfterItsLastItemWhoeverCleansIt) {
    struct Case {
        const char* what;
        bool firstByPlayer, secondByPlayer;
        int quests, adBreaks;
    };
    const Case cases[] = {
        {"the player cleans both", true, true, 1, 1},
        {"a cleaner cleans both", false, false, 0, 0},
        {"the cleaner one, the player the last", false, true, 0, 1},
        {"the player one, the cleaner the last", true, false, 0, 0},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        UsedRoom(0);
        auto& first = *room->Items()[0];
        auto& second = *room->Items()[1];
        Clean(first, c.firstByPlayer);
        EXPECT_TRUE(dynamic_cast<RoomUsedState*>(room->CurrentState()))
            << c.what << ": one item is still dirty";
        EXPECT_EQ(Look(first), 'f') << c.what;
        EXPECT_EQ(Look(second), 'u') << c.what;
        EXPECT_FALSE(first.View()->FillBar()->Holder()->activeSelf()) << c.what;
        EXPECT_TRUE(gm->Model->LoadPlaceIsUsed(room->ID())) << c.what;
        Clean(second, c.secondByPlayer);
        EXPECT_TRUE(dynamic_cast<RoomAvailableState*>(room->CurrentState())) << c.what;
        EXPECT_FALSE(gm->Model->LoadPlaceIsUsed(room->ID())) << c.what;
        EXPECT_EQ(Look(second), 'f') << c.what;
        EXPECT_FALSE(Listed(&first) || Listed(&second)) << c.what << ": no item is work any more";
        EXPECT_EQ(cleanQuests, c.quests) << c.what;
        EXPECT_EQ(ads->interBreakTimeRequests, c.adBreaks) << c.what;
    }
}

TEST_F(RoomItemsTest, ARestartFindsEveryItemDirtyAgainWithItsFullCleaningTime) {
    UsedRoom(0);
    Clean(*room->Items()[0], true);
    room->Dispose();
    gm->Rooms.clear();
    room.reset();
    Platform::Object::DestroyImmediate(object);
    object = nullptr;
    // The saved flag brings the room back dirty, whatever was cleaned before the quit.
    auto tmpl = Platform::Template::Load("Prefab/Moorvale1/Room1");
    object = Platform::Object::Instantiate(*tmpl, nullptr);
    Platform::Application::Step();
    Game::Config::RoomConfig cfg;
    cfg.Number = 1;
    cfg.Area = 1;
    cfg.Lvls = {{0, 0, 2, 10, 30, 5}};
    room = std::make_unique<RoomController>(object->GetComponent<RoomView>(), cfg, 1, *context);
    gm->Rooms.push_back(room.get());
    room->Initialize();
    Platform::Application::Step();
    ASSERT_TRUE(dynamic_cast<RoomUsedState*>(room->CurrentState()));
    for (const auto& item : room->Items()) EXPECT_FLOAT_EQ(item->Model().Duration, 2.0f);
}

TEST_F(RoomItemsTest, SetRoomCleanFreesEveryItemAtOnce) {
    UsedRoom(2);
    room->SetRoomClean();
    EXPECT_TRUE(dynamic_cast<RoomAvailableState*>(room->CurrentState()));
    for (const auto& item : room->Items()) {
        EXPECT_LE(item->Model().Duration, 0);
        EXPECT_FALSE(Listed(item.get()));
        EXPECT_EQ(Look(*item), 'f');
    }
    EXPECT_EQ(cleanQuests, 0);
    EXPECT_EQ(ads->interBreakTimeRequests, 0);
}

}  // namespace
