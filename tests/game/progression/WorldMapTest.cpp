// The world map's slots and its entry rule: the current world is marked, closed worlds read
// "coming soon", and a world not yet reachable answers with the level the world before must reach.
#include <gtest/gtest.h>

#include "game/progression/worldmap/UIWorldMapPopup.h"
#include "game/states/GamePlayState.h"
#include "kit/core/seams/Seam.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingListView.h"
#include "tests/game/SeamFakes.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/progression/PrestigeSupport.h"
#include "tests/kit/ui/RecordingDialogs.h"

using Game::Progression::UIWorldMapPopup;
using Game::Progression::WorldMapItem;

namespace {

// Builds the world map popup from its prefab over a small table of worlds, then checks it through
// slot texts, clicks and the static entry rules. SetUp leaves InitWorldMap to the tests, so a test
// that needs other worlds or more progress changes the config or the model first. A click on a
// slot shows up as an alert, as a faked reload that raises a counter, or as a call to the prestige
// card callback. Several game-wide statics point into the fixture while a test runs, so TearDown
// has to clear them before the fixture goes away.
class WorldMapTest : public LevelTest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The last field marks a world as open. World 3 is closed here, which is what makes its
        // slot read "coming soon".
        config.Hotels = {{1, "", "World One", 10, true},
                         {2, "", "World Two", 12, true},
                         {3, "", "World Three", 14, false}};
        Game::Domain::GameModel::Config = &config;
        // The game state wants a shared pointer, but the level fixture already owns the manager.
        // The empty deleter lets both hold it without a second delete when the last shared copy
        // goes.
        shared = std::shared_ptr<Game::GameManager>(gm.get(), [](Game::GameManager*) {});
        Game::States::GamePlayState::gameManager = shared;
        TestDoubles::RecordAlerts(alerts);
        auto tmpl = Platform::Template::Load("Prefab/UI/WorldMapPopup");
        ASSERT_TRUE(tmpl);
        root = Platform::Object::Instantiate(*tmpl, nullptr);
        popup = root->GetComponent<UIWorldMapPopup>();
        ASSERT_TRUE(popup);
        // Travelling only raises the counter here, so no level is loaded. The fake captures this
        // fixture, so it must not stay wired after the test.
        UIWorldMapPopup::Travel.Set(std::make_shared<SeamFakes::FakeWorldTravel>([this] { ++reloads; }));
    }
    void TearDown() override {
        // The seams go first, since the travel fake holds this fixture. The game state's copy of
        // the manager and the config pointer are cleared before the base fixture is torn down.
        Dask::Core::Seams::ResetAll();
        Game::States::GamePlayState::gameManager.reset();
        Game::Domain::GameModel::Config = nullptr;
        // Root is null when a test has already destroyed the map, or when SetUp stopped before
        // creating it.
        if (root) Platform::Object::DestroyImmediate(root);
        shared.reset();
        LevelFixture::TearDown();
    }
    // Finds a slot by the world it shows, not by its place in the list. The answer is null when no
    // live slot shows that world, for example when its row is scrolled out of view.
    WorldMapItem* Slot(int world) {
        for (auto& h : popup->Slots())
            if (h && h->SlotHotelSceneIndex() == world) return h.Get();
        return nullptr;
    }

    std::shared_ptr<Game::GameManager> shared;
    Platform::GameObject* root = nullptr;
    UIWorldMapPopup* popup = nullptr;
    std::vector<std::string> alerts;
    int reloads = 0;
};

TEST_F(WorldMapTest, SlotsMarkTheCurrentWorldAndTheClosedOnes) {
    PrestigeTest::PlacedPrestigeManager prestige([this] { return gm.get(); });
    // World 2 gets one reset and world 1 none. Each reset counts as a full run of the world's
    // levels, so world 2 shows 12 * 1 + 1 = 13 while world 1 shows plain 1.
    gm->Model->SetPrestigeResetTimes(2, 1);
    popup->InitWorldMap();
    ASSERT_EQ(popup->Slots().size(), 3u);
    WorldMapItem* one = Slot(1);
    WorldMapItem* two = Slot(2);
    WorldMapItem* three = Slot(3);
    ASSERT_TRUE(one && two && three);
    EXPECT_TRUE(one->IsCurrent());
    EXPECT_TRUE(one->YouAreHere()->activeSelf());
    EXPECT_FALSE(one->Star()->activeSelf()) << "the current world has no star";
    EXPECT_TRUE(two->Star()->activeSelf());
    EXPECT_FALSE(two->YouAreHere()->activeSelf());
    EXPECT_EQ(one->LevelText()->text(), "1");
    EXPECT_EQ(two->LevelText()->text(), "13") << "level 1 after one reset of a twelve-level world";
    const std::string soon = Dask::Localization::TextLocalizer::GetString("txtComingSoon");
    EXPECT_EQ(three->NameText()->text(), soon);
    EXPECT_EQ(three->LevelText()->text(), soon);
    three->OnSlotButtonClick();
    // The count is asserted first because the next line indexes the list.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], soon);
    EXPECT_EQ(reloads, 0);
}

// Every configured world gets a slot in the scrolling list, the slots alternating sides, left first;
// slots scrolled into view are filled for their own world.
TEST_F(WorldMapTest, FiveWorldsGiveFiveAlternatingSlotsLeftFirst) {
    config.Hotels = {{1, "", "World One", 10, true},
                     {2, "", "World Two", 12, true},
                     {3, "", "World Three", 14, true},
                     {4, "", "World Four", 14, true},
                     {5, "", "World Five", 14, false}};
    popup->InitWorldMap();
    auto* list = root->GetComponentInChildren<Platform::UI::RecyclingListView>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->itemCount(), 5);
    // Left means a negative x, so zero, or a transform of another kind, counts as right.
    auto side = [](WorldMapItem* slot) {
        auto* rect = dynamic_cast<Platform::UI::RectTransform*>(slot->transform());
        return rect && rect->anchoredPosition().x < 0 ? 'L' : 'R';
    };
    // A world that never gets a slot keeps its question mark, so the comparison below fails and
    // shows which one is absent.
    std::string sides(5, '?');
    for (int index = 0; index < 5; ++index) {
        // Not every row need have a live slot at once, so the sides are gathered while scrolling.
        // UpdateShown applies the new position before the slots are read, and each slot writes to
        // the place of its own world, world 1 at index 0.
        list->ScrollToIndex(index);
        list->UpdateShown();
        for (auto& h : popup->Slots())
            if (auto* slot = h.Get())
                sides[static_cast<size_t>(slot->SlotHotelSceneIndex() - 1)] = side(slot);
    }
    EXPECT_EQ(sides, "LRLRL");
    list->ScrollToIndex(4);
    list->UpdateShown();
    WorldMapItem* five = Slot(5);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->LevelText()->text(), Dask::Localization::TextLocalizer::GetString("txtComingSoon"))
        << "the last slot is filled for its own world";
}

TEST_F(WorldMapTest, AWorldNotYetReachableNamesTheLevelToReach) {
    popup->InitWorldMap();
    int bubble = -1;
    auto onNeed =
        Platform::Delegate<void(Platform::Vector3, int)>([&](Platform::Vector3, int lvl) { bubble = lvl; });
    // The delegate is kept in a variable so that the same one can be taken off again at the end.
    gm->ON_NOTIFICATION_NEED_LVL() += onNeed;
    // World 1's card needs its own elevator or a reset; world 2 the same; both name level 11.
    for (int world : {1, 2}) {
        // Both results are cleared for each world, otherwise world 2 could pass on what world 1
        // left behind.
        alerts.clear();
        bubble = -1;
        Slot(world)->OnSlotButtonClick();
        ASSERT_EQ(alerts.size(), 1u) << world;
        // The expected level is 11 for both worlds, although world 2 itself has 12 levels in the
        // config.
        EXPECT_EQ(alerts[0], Dask::Localization::TextLocalizer::GetString(
                                 "txtRequirement", Dask::Localization::LocalizationCategory::NONE, 11));
        EXPECT_EQ(bubble, 11) << world;
    }
    EXPECT_EQ(reloads, 0);
    gm->ON_NOTIFICATION_NEED_LVL() -= onNeed;
}

TEST_F(WorldMapTest, TheElevatorOrAResetOpensTheNextWorldAndTheTravelKeepsTheWorldLeft) {
    auto& model = *gm->Model;
    // The last two fields are the expected answers: whether world 2 is reachable, and whether
    // world 1 may be entered.
    struct Case {
        bool elevator;
        int resets;
        bool reach2, enter1;
    };
    // Neither condition, the elevator alone, then a reset alone: either one is enough by itself.
    for (Case c : {Case{false, 0, false, false}, Case{true, 0, true, true}, Case{false, 1, true, true}}) {
        // The purchase is stored in the preferences and would outlast its case. Without this
        // delete the third case would still own the elevator and prove nothing about the reset.
        Platform::PlayerPrefs::DeleteKey("IsPurchasedHotel1Elevator2");
        if (c.elevator) model.SavePlaceIsPurchased("Hotel1Elevator2");
        model.SetPrestigeResetTimes(1, c.resets);
        // Reachable and enterable are separate answers: world 1 is reachable in all three cases,
        // yet it may not be entered in the first.
        EXPECT_TRUE(UIWorldMapPopup::IsReachable(model, 1));
        EXPECT_EQ(UIWorldMapPopup::IsReachable(model, 2), c.reach2) << c.elevator << c.resets;
        EXPECT_EQ(UIWorldMapPopup::CanEnter(model, 1), c.enter1) << c.elevator << c.resets;
        EXPECT_FALSE(UIWorldMapPopup::IsReachable(model, 3));
    }
    // The model still holds the last case, one reset and no elevator, so world 2 is open. Level 8
    // is saved while world 1 is the current world.
    model.SaveLvl(8);
    popup->InitWorldMap();
    EXPECT_TRUE(Slot(2)->IsReachable());
    Slot(2)->OnSlotButtonClick();
    EXPECT_EQ(reloads, 1);
    // Loading a new model from storage shows what was written, not just what the model in memory
    // holds.
    auto saved = Game::Domain::GameModel::Load(config);
    EXPECT_EQ(saved.Hotel, 2) << "the chosen world is saved before the level reloads";
    EXPECT_EQ(saved.LoadLvlBySceneIndex(1), 8) << "the world left keeps its level";
}

// Where the build has the prestige card, a reachable slot opens the card for its world and leaves
// the travel to it; the card's go action closes the map, and is harmless once the map is gone.
TEST_F(WorldMapTest, AReachableSlotOpensItsWorldsPrestigeCardWhichClosesTheMapOnTravel) {
    gm->Model->SavePlaceIsPurchased("Hotel1Elevator2");
    std::vector<int> cards;
    std::function<void()> goAction;
    // This replaces the fake from SetUp. The second callback stands for the prestige card, and its
    // true result tells the slot that a card was opened, so the slot does not travel itself.
    UIWorldMapPopup::Travel.Set(
        std::make_shared<SeamFakes::FakeWorldTravel>([this] { ++reloads; },
                                                     [&](int world, std::function<void()> onLoad) {
                                                         cards.push_back(world);
                                                         goAction = std::move(onLoad);
                                                         return true;
                                                     }));
    popup->InitWorldMap();
    Slot(1)->OnSlotButtonClick();
    Slot(2)->OnSlotButtonClick();
    EXPECT_EQ(cards, (std::vector<int>{1, 2}));
    EXPECT_EQ(reloads, 0) << "the card travels, not the slot";
    EXPECT_EQ(gm->Model->Hotel, 1);
    Slot(3)->OnSlotButtonClick();
    EXPECT_EQ(cards.size(), 2u) << "a world coming soon opens no card";
    ASSERT_TRUE(goAction);
    // The first call runs with the map still alive, the second after it has been destroyed.
    goAction();
    // The card may outlive the map (a level reload under way): its action then finds no map.
    Platform::Object::DestroyImmediate(root);
    // Cleared so that TearDown does not destroy the map a second time.
    root = nullptr;
    goAction();
}

}  // namespace
