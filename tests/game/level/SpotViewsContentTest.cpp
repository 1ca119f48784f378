// Every template of worlds 1 to 3 carries the views its place needs: a room its items with their
// fill bars and a free and a used look per room level, the tutorial item, the request and sleep
// spots and the points of a guest's stay; a station its cabins' looks and, for a toilet, doors.
#include <gtest/gtest.h>

#include <string>

#include "game/level/places/rooms/RoomView.h"
#include "game/level/places/stations/FishFootMassageView.h"
#include "game/level/places/stations/RestaurantView.h"
#include "game/level/places/stations/SaunaView.h"
#include "game/level/places/stations/ToiletView.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"

using namespace Game::Level;

namespace {

// Loads room and station templates by path, instantiates each one and checks that the references
// held by its view components resolve. The room test counts upward from Room0 in each world until
// a template fails to load, then compares the total found. The station test picks out the kind of
// view on the object and walks that kind's own list of cabins, seats or tables. Both hand their
// items to ExpectLooks, which compares the free and used look lists with the number of looks
// wanted. The fixture resets the application before and after a test, so no scene state passes
// between them.
class SpotViewsContent : public ::testing::Test {
protected:
    void SetUp() override { Platform::Application::ResetForTests(); }
    void TearDown() override { Platform::Application::ResetForTests(); }
};

// Rooms have three levels; each item shows one free and one used mesh per level.
constexpr int kRoomLevels = 3;

// The assertion returns from this helper alone, so a missing look is reported and the caller
// carries on with its next check. It also guards the dereferences below it. The sizes are lower
// bounds: a room item needs at least 3 meshes in both lists and a cabin at least 1, and extra
// entries pass as long as their handles resolve too.
void ExpectLooks(const ItemReusableView& item, int looks, const std::string& where) {
    ASSERT_TRUE(item.Available() && item.Used()) << where << ": no free or used look";
    EXPECT_GE(static_cast<int>(item.Available()->MeshesLvs().size()), looks) << where;
    EXPECT_GE(static_cast<int>(item.Used()->MeshesLvs().size()), looks) << where;
    for (auto* looksView : {item.Available(), item.Used()})
        for (auto& mesh : looksView->MeshesLvs())
            EXPECT_TRUE(mesh.Get()) << where << ": a look names nothing";
}

TEST_F(SpotViewsContent, EveryRoomTemplateCarriesItsItemsSpotsAndPoints) {
    int rooms = 0;
    for (int world = 1; world <= 3; ++world) {
        // Sixteen is just a cap on the search. Room numbers have to run from 0 without a gap,
        // because the first path that fails to load ends the world: with Room3 missing, Room4 and
        // later would not be looked at.
        for (int number = 0; number < 16; ++number) {
            const std::string path =
                "Prefab/Moorvale" + std::to_string(world) + "/Room" + std::to_string(number);
            auto tmpl = Platform::Template::Load(path);
            if (!tmpl) break;
            auto* object = Platform::Object::Instantiate(*tmpl, nullptr);
            auto* view = object->GetComponent<RoomView>();
            ASSERT_TRUE(view) << path;
            ++rooms;
            EXPECT_GE(view->Items().size(), 2u) << path << ": a bath and a bed at least";
            for (const auto& handle : view->Items()) {
                ItemReusableView* item = handle.Get();
                ASSERT_TRUE(item) << path << ": an item names nothing";
                EXPECT_EQ(item->Type(), ItemType::Clean) << path;
                ASSERT_TRUE(item->FillBar()) << path << ": an item without its fill bar";
                EXPECT_TRUE(item->FillBar()->Holder() && item->FillBar()->FillImage() &&
                            item->FillBar()->Canvas())
                    << path;
                ExpectLooks(*item, kRoomLevels, path);
            }
            EXPECT_TRUE(view->ItemTutorial()) << path;
            ASSERT_TRUE(view->ItemRequest() && view->ItemSleep()) << path;
            EXPECT_EQ(view->ItemSleep()->Type(), ItemType::UnitSleep) << path;
            EXPECT_TRUE(view->InsideWalls()) << path;
            EXPECT_TRUE(view->CustomerPosition() && view->CustomerJumpPosition() &&
                        view->CustomerBathPosition())
                << path;
            // A cash pile is optional in a room, but one that is present needs the spot from which
            // it is collected.
            if (view->CashPileView()) {
                EXPECT_TRUE(view->ItemCashPileView()) << path << ": a pile nobody can collect";
            }
            Platform::Object::DestroyImmediate(object);
        }
    }
    // The total of 20 is what catches a gap in the numbering or a template that stopped loading,
    // since the loop above treats both as the end of a world.
    EXPECT_EQ(rooms, 8 + 6 + 6) << "every world's room templates were found";
}

TEST_F(SpotViewsContent, EveryStationCabinShowsAFreeAndAUsedLookAndToiletsHaveDoors) {
    const char* stations[] = {"Toilet1", "Sauna2", "TeaRoom3", "FishFootMassage1", "Restaurant1"};
    for (const char* name : stations) {
        const std::string path = std::string("Prefab/Moorvale1/") + name;
        auto tmpl = Platform::Template::Load(path);
        ASSERT_TRUE(tmpl) << path;
        auto* object = Platform::Object::Instantiate(*tmpl, nullptr);
        int cabins = 0;
        // Toilets and saunas keep their cabins in lists of the same type, so one loop serves both
        // through this pointer. It points into the view, so it must not be used after the object
        // is destroyed at the end of the pass. For the other kinds it stays null and the branches
        // below look for their views.
        const std::vector<Platform::Handle<ItemToiletCabineView>>* cabinViews = nullptr;
        if (auto* toilet = object->GetComponent<ToiletView>())
            cabinViews = &toilet->Items();
        else if (auto* sauna = object->GetComponent<SaunaView>())
            cabinViews = &sauna->Items();
        if (cabinViews) {
            for (const auto& cabin : *cabinViews) {
                ASSERT_TRUE(cabin.Get()) << path;
                ExpectLooks(*cabin.Get(), 1, path);
                if (std::string(name) == "Toilet1") {
                    EXPECT_TRUE(cabin.Get()->Door()) << path << ": a cabin door";
                }
                ++cabins;
            }
        } else if (auto* massage = object->GetComponent<FishFootMassageView>()) {
            // Seats and towels are separate lists of one element type, so they are walked alike
            // and both add to the count.
            for (const auto* list : {&massage->SeatItems(), &massage->TowelItems()})
                for (const auto& seat : *list) {
                    ASSERT_TRUE(seat.Get()) << path;
                    ExpectLooks(*seat.Get(), 1, path);
                    ++cabins;
                }
        } else if (auto* restaurant = object->GetComponent<RestaurantView>()) {
            for (const auto& table : restaurant->Items()) {
                ASSERT_TRUE(table.Get()) << path;
                ExpectLooks(*table.Get(), 1, path);
                ++cabins;
            }
        }
        // An empty list, or an object with none of the four views, would skip the loops without a
        // failure. The count turns that into one.
        EXPECT_GT(cabins, 0) << path << ": no cabins found";
        Platform::Object::DestroyImmediate(object);
    }
}

}  // namespace
