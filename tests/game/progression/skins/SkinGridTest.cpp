// The skins grid: what each cell offers by how its skin is obtained, and buying with gems and with
// first-world cash through the registry (refused without enough, worn and owned once when paid).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/core/config/ConfigManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/progression/skins/SkinGridItem.h"
#include "game/progression/skins/UISkinGridController.h"
#include "platform/engine/GameObject.h"
#include "tests/game/SeamFakes.h"
#include "tests/game/level/LevelFixture.h"

using Game::Progression::SkinCellLook;
using Game::Progression::SkinGridItem;
using Game::Progression::UISkinGridController;
using Orl::Config::ConfigSkinRecord;
using Orl::Config::SkinTypes;
using Orl::Config::SkinUnlockType;

namespace {

// Checks the skins grid at two levels: the look of one cell worked out from a plain record, and
// whole grids whose cells are clicked against a real model. The first part needs no level, as it
// builds its rows by hand and compares the result field by field. The second wires the fixture's
// manager in as the level in play, builds a grid for one family of skins, and follows a click
// through to the currency, the owned list and the worn skin. Ids carry the family, so the same
// numbers serve to find cells and to check ownership.
ConfigSkinRecord Skin(int id, SkinUnlockType kind, int income, std::string cost = "", int world = 0) {
    ConfigSkinRecord r;
    r.Id = id;
    r.Index = id;
    // Integer division drops the last two digits, so 103 becomes 100 and 7 becomes 0, which gives
    // the family of the skin.
    r.SkinType = static_cast<SkinTypes>(id / 100 * 100);
    r.UnlockType = kind;
    r.Income = income;
    r.UnlockCost = std::move(cost);
    r.WorldUnlock = world;
    return r;
}

TEST(SkinCellLook, TheButtonAndTextsFollowOwnershipAndHowTheSkinIsObtained) {
    using S = SkinCellLook::Sprite;
    // The sprite and the button text are compared only when the button is expected to show.
    struct Case {
        const char* what;
        ConfigSkinRecord row;
        bool owned, worn;
        bool button;
        S sprite;
        std::string text;
        bool wornIncome;
        std::string incomePrefix;
        bool condition;
        std::string conditionKey;
    };
    // The rows cover worn, owned and not owned. Premium appears twice, offering "select" when
    // owned and "get" when not. A gem price is bare text beside a separate icon, while a cash
    // price carries its sprite inside the text. For fund skins the condition key includes the
    // world that unlocks them, and a skin with no income shows no income line even when owned.
    const Case cases[] = {
        {"worn", Skin(2, SkinUnlockType::Gem, 5, "200"), true, true, false, S::Select, "", true, "", false,
         ""},
        {"owned premium", Skin(1, SkinUnlockType::Premium, 10), true, false, true, S::Select, "txtSelect",
         true, "+10%", false, ""},
        {"owned default, no income", Skin(0, SkinUnlockType::Default, 0), true, false, true, S::Select,
         "txtSelect", false, "", false, ""},
        {"gem", Skin(2, SkinUnlockType::Gem, 5, "200"), false, false, true, S::Buy, "200", true, "", false,
         ""},
        {"cash", Skin(3, SkinUnlockType::Cash, 5, "50000"), false, false, true, S::Buy, "<sprite=0> 50000",
         false, "", true, ""},
        {"none", Skin(9, SkinUnlockType::None, 10), false, false, true, S::Disabled, "txtSelect", true,
         "+10%", false, ""},
        {"fund of world 2", Skin(103, SkinUnlockType::Fund, 10, "", 2), false, false, true, S::Get, "txtGet",
         false, "", true, "txtGetMoorvale2Fund"},
        {"gold fund", Skin(5, SkinUnlockType::FundGold, 15, "", 1), false, false, true, S::Get, "txtGet",
         false, "", true, "txtGetMoorvale1FundGold"},
        {"login 30", Skin(7, SkinUnlockType::Login30, 10), false, false, true, S::Get, "txtGet", false, "",
         true, "txtGetLogin30"},
        {"premium", Skin(1, SkinUnlockType::Premium, 10), false, false, true, S::Get, "txtGet", false, "",
         true, "txtGetPremium"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto look = SkinCellLook::Of(c.row, c.owned, c.worn);
        EXPECT_EQ(look.wornMark, c.worn);
        EXPECT_EQ(look.button, c.button);
        if (c.button) {
            EXPECT_EQ(look.sprite, c.sprite);
            EXPECT_EQ(look.buttonText, c.text);
            // Worked out from the row instead of listed: the gem icon belongs to a gem skin still
            // to be bought and goes away once it is owned.
            EXPECT_EQ(look.gemIcon, c.row.UnlockType == SkinUnlockType::Gem && !c.owned);
        }
        EXPECT_EQ(look.wornIncome, c.wornIncome);
        EXPECT_EQ(look.wornIncomePrefix, c.incomePrefix);
        EXPECT_EQ(look.condition, c.condition);
        EXPECT_EQ(look.conditionKey, c.conditionKey);
    }
}

// Gives the grid a level in play and a bare cell to copy, without any prefab. The grid itself is
// built by each test, for the family it needs.
class SkinGridTest : public LevelTest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Orl::Config::ConfigManager::Init();
        // The seam's old value and whether it was wired are noted before Set, which would
        // otherwise hide both.
        _previous = Orl::OrlUtil::Level.Shared();
        _wasWired = Orl::OrlUtil::Level.IsWired();
        Orl::OrlUtil::Level.Set(SeamFakes::Level([this] { return gm.get(); }));
        cellTemplate = Platform::GameObject::Create("Cell");
        cellTemplate->AddComponent<SkinGridItem>();
        cellTemplate->SetActive(false);
    }
    void TearDown() override {
        // The grid goes while the level is still wired, and before the template its cells came
        // from. Either pointer may be null if the test ended early.
        for (auto* go : {gridObject, cellTemplate})
            if (go) Platform::Object::DestroyImmediate(go);
        Orl::OrlUtil::Level.Set(_previous);
        // Putting the old value back is not enough if nothing was wired before; Reset returns the
        // seam to that state.
        if (!_wasWired) Orl::OrlUtil::Level.Reset();
        LevelFixture::TearDown();
    }
    // The family and the template must be set before InitGrid, which fills the grid from them.
    // Call it once per test: TearDown destroys only the grid held in gridObject, and a second call
    // would overwrite that pointer.
    UISkinGridController* Grid(SkinTypes type) {
        gridObject = Platform::GameObject::Create("Grid");
        auto* grid = gridObject->AddComponent<UISkinGridController>();
        grid->SetSkinType(type);
        grid->SetCellTemplateForTests(cellTemplate);
        grid->InitGrid();
        return grid;
    }
    // Looks a cell up by skin id, passing over dead handles and cells without a record. It returns
    // null when the family has no such skin, so callers check before clicking.
    SkinGridItem* CellOf(UISkinGridController* grid, int id) {
        for (const auto& h : grid->Cells())
            if (auto* c = h.Get(); c && c->Record() && c->Record()->Id == id) return c;
        return nullptr;
    }
    int changes = 0;
    Platform::GameObject* gridObject = nullptr;
    Platform::GameObject* cellTemplate = nullptr;

private:
    std::shared_ptr<Orl::ILevelInPlay> _previous;
    bool _wasWired = false;
};

TEST_F(SkinGridTest, AFreshPlayerWearsEachFamilysDefaultAndItIsWrittenOnFirstRead) {
    auto* grid = Grid(SkinTypes::Cleaner);
    // One cell per cleaner row of the shipped table, the event skins included.
    const auto* cleaners = Orl::Config::ConfigManager::ConfigSkin.GetListBySkinType(SkinTypes::Cleaner);
    ASSERT_NE(cleaners, nullptr);
    EXPECT_EQ(grid->CellCount(), static_cast<int>(cleaners->size()));
    // The expected count above comes from the same table, so this floor catches a table that
    // loaded too short.
    EXPECT_GT(grid->CellCount(), 4);
    EXPECT_TRUE(grid->IsSkinCurrent(100));
    EXPECT_TRUE(grid->IsSkinUnlocked(100));
    EXPECT_FALSE(grid->IsSkinUnlocked(101));
    // Nothing in this test chose a skin, so finding 100 in the saved text shows that reading the
    // default also stored it.
    EXPECT_NE(Platform::PlayerPrefs::GetString("CurrentSkins", "").find("100"), std::string::npos);
    EXPECT_TRUE(CellOf(grid, 100)->Look().wornMark);
    EXPECT_TRUE(CellOf(grid, 100)->Selected());
}

TEST_F(SkinGridTest, AGemSkinIsPaidThroughTheRegistryThenOwnedOnceAndWorn) {
    auto* grid = Grid(SkinTypes::Host);
    auto* cell = CellOf(grid, 2);  // 200 gems
    ASSERT_NE(cell, nullptr);
    LevelTest::LogCapture log;
    // One gem short of the price of 200, to test the edge of the refusal.
    gm->Model->Gem = 199;
    cell->OnClickGetButton();
    EXPECT_TRUE(log.Has("txtNotEnoughCurrency"));
    EXPECT_EQ(gm->Model->Gem, 199);
    EXPECT_FALSE(grid->IsSkinUnlocked(2));

    // Starts at -1 because 0 is the id of the default host skin and could be mistaken for a real
    // change.
    int worn = -1;
    struct Listener {
        int* worn;
        void On(Game::Level::Unit::SkinName s) { *worn = static_cast<int>(s); }
    } listener{&worn};
    // Subscribed after the refused attempt, as an object and method pair, so the same pair can
    // remove it at the end.
    gm->ON_CHANGE_SKIN() += {&listener, &Listener::On};
    gm->Model->Gem = 250;
    // The saved model is emptied first, so the "Gem":50 found below must have been written by this
    // purchase: 250 - 200 = 50.
    Platform::PlayerPrefs::SetString("model", "{}");
    cell->OnClickGetButton();
    EXPECT_EQ(gm->Model->Gem, 50);
    EXPECT_NE(Platform::PlayerPrefs::GetString("model", "{}").find("\"Gem\":50"), std::string::npos)
        << "the spend is saved with the model at once";
    EXPECT_EQ(worn, 2);
    EXPECT_TRUE(grid->IsSkinCurrent(2));
    const auto owned = gm->Model->LoadUnlockedSkins(SkinTypes::Host);
    // Counting instead of searching also catches a skin stored twice.
    EXPECT_EQ(std::count(owned.begin(), owned.end(), 2), 1);
    // Tapping the worn cell's button again buys nothing twice.
    cell->OnClickActionButton();
    EXPECT_EQ(gm->Model->Gem, 50);
    EXPECT_TRUE(cell->Look().wornMark);
    gm->ON_CHANGE_SKIN() -= {&listener, &Listener::On};
}

TEST_F(SkinGridTest, ACashSkinCostsFirstWorldCashEvenWhilePlayingTheSecondWorld) {
    // The player is in world 2 with a million of its cash and none of world 1's, so a purchase
    // that charged the current world would go through here.
    gm->Model->Hotel = 2;
    gm->Model->Cash = 0;
    gm->Model->Cash2 = 1000000;
    auto* grid = Grid(SkinTypes::Host);
    auto* cell = CellOf(grid, 3);  // 50000 cash
    ASSERT_NE(cell, nullptr);
    cell->OnClickGetButton();
    EXPECT_FALSE(grid->IsSkinUnlocked(3));
    EXPECT_EQ(gm->Model->Cash2, 1000000);
    // Now world 1's cash covers the price: 60000 - 50000 leaves 10000, and the cash of world 2
    // stays as it was.
    gm->Model->Cash = 60000;
    cell->OnClickGetButton();
    EXPECT_TRUE(grid->IsSkinUnlocked(3));
    EXPECT_EQ(gm->Model->Cash, 10000);
    EXPECT_EQ(gm->Model->Cash2, 1000000);
}

TEST_F(SkinGridTest, ASkinEarnedElsewhereIsNeitherSoldNorGiven) {
    auto* grid = Grid(SkinTypes::Host);
    // Plenty of both currencies, so a refusal cannot be put down to lack of money.
    gm->Model->Gem = 100000;
    gm->Model->Cash = 1000000;
    auto* cell = CellOf(grid, 7);  // the thirty-day login skin
    ASSERT_NE(cell, nullptr);
    cell->OnClickItem();
    EXPECT_EQ(cell->Look().conditionKey, "txtGetLogin30");
    cell->OnClickActionButton();
    EXPECT_FALSE(grid->IsSkinUnlocked(7));
    EXPECT_EQ(gm->Model->Gem, 100000);
    // The default host skin is still worn, so the click did not put on a skin the player does not
    // own.
    EXPECT_TRUE(grid->IsSkinCurrent(0));
}

}  // namespace
