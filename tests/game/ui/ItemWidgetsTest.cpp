// Item pictures by type and id, and the quantity text of a reward cell. Ids reach resource paths,
// so anything but a plain id must fall back to the default picture.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/liveops/LiveOpsManager.h"
#include "game/ui/UIIcon.h"
#include "game/ui/UIItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/text/Localization.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Game::UI::UIIcon;
using Orl::OrlItemType;

namespace {

// Each case pairs an id and a type with the expected path and with whether a refusal is logged.
// The path is optional because having no path at all, as for None, is an answer of its own.
TEST(ItemPicture, PathsFollowTheTypeAndOnlyPlainIdsReachThem) {
    struct Case {
        OrlItemType type;
        std::string id;
        std::optional<std::string> path;
        bool logged;
    };
    // Gem and Cash paths carry no trace of the id. Where an id has parts, the one after the first
    // underscore is used: "34_7" gives 7 and "mount_3_x" gives 3, while "104" and "5" are taken
    // whole. A hyphen passes but a dot does not, and the 65 letters are refused for their length
    // alone.
    const Case cases[] = {
        {OrlItemType::Gem, "2", "Sprites/IconUI/Icon_UI_Gem", false},
        {OrlItemType::Cash, "1", "Sprites/IconUI/Icon_UI_Coin_Top2", false},
        {OrlItemType::Mount, "7", "Sprites/IconMount/Icon_Mount_1", false},
        {OrlItemType::Skin, "104", "Sprites/IconSkin/Icon_Skin_104", false},
        // A reward list's skin: its kind, then its number.
        {OrlItemType::Skin, "34_7", "Sprites/IconSkin/Icon_Skin_7", false},
        {OrlItemType::Pet, "cat-2", "Sprites/IconPet/Icon_Pet_cat-2", false},
        {OrlItemType::MountItem, "mount_3_x", "Sprites/IconMount/Icon_Mount_3", false},
        {OrlItemType::MountItem, "5", "Sprites/IconMount/Icon_Mount_5", false},
        {OrlItemType::None, "", std::nullopt, false},
        {OrlItemType::QuorToken, "", "", false},
        // Anything that could leave the icon folder, or is not a plain name, gets the default.
        {OrlItemType::Skin, "../../../etc/passwd", "", true},
        {OrlItemType::Skin, "/abs", "", true},
        {OrlItemType::Pet, "", "", true},
        {OrlItemType::Pet, "a.b", "", true},
        {OrlItemType::MountItem, "m_../x", "", true},
        {OrlItemType::Skin, std::string(65, 'a'), "", true},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps one case's refusal from counting for the next.
        EngineTest::LogCapture log;
        EXPECT_EQ(UIIcon::PicturePath(c.id, c.type, 2), c.path) << c.id;
        EXPECT_EQ(log.Contains("[UIIcon] refused"), c.logged) << c.id;
    }
}

// Event items are drawn with the running event's own pictures (reward rows, the endless offer);
// with no event, or one without assets, the cell keeps its default picture.
class EventItemPicture : public EngineTest::EngineFixture {};

// Walks through the states in order: no manager, a manager without an event, a running event, an
// ended one. The first check has to come before the component is added, since PicturePath is not
// handed the manager but finds it by itself.
TEST_F(EventItemPicture, FollowsTheRunningEventsAssets) {
    EXPECT_EQ(UIIcon::PicturePath("", OrlItemType::LiveOpsItem1, 1), std::nullopt) << "no event manager";
    auto* holder = Platform::GameObject::Create("LiveOps");
    auto* liveOps = holder->AddComponent<Game::LiveOps::LiveOpsManager>();
    EXPECT_EQ(UIIcon::PicturePath("", OrlItemType::LiveOpsItem1, 1), std::nullopt) << "no event yet";
    Game::LiveOps::LiveOpsAssetSet assets;
    // Only the two item pictures are set; the point picture stays unset for the check on
    // LiveOpsPoint below.
    assets.LiveOpsItemSprite1 = "Sprites/IconLiveOps/Icon_Poison";
    assets.LiveOpsItemSprite2 = "Sprites/IconLiveOps/Icon_Chemical";
    liveOps->UpdateLiveOps(true, assets);
    // The id leaves no trace in the result: the event's own path comes back unchanged.
    EXPECT_EQ(UIIcon::PicturePath("36", OrlItemType::LiveOpsItem1, 1), assets.LiveOpsItemSprite1);
    EXPECT_EQ(UIIcon::PicturePath("37", OrlItemType::LiveOpsItem2, 1), assets.LiveOpsItemSprite2);
    EXPECT_EQ(UIIcon::PicturePath("38", OrlItemType::LiveOpsPoint, 1), std::nullopt)
        << "an event without a point picture keeps the default";
    liveOps->UpdateLiveOps(false, {});
    EXPECT_EQ(UIIcon::PicturePath("36", OrlItemType::LiveOpsItem1, 1), std::nullopt) << "the event ended";
}

// A cell with nothing but its quantity label wired, so the tests see the text and visibility that
// Setup gives it.
class ItemCell : public EngineTest::EngineFixture {
protected:
    void TearDown() override {
        Platform::Localization::ResetForTests();
        EngineFixture::TearDown();
    }
    void SetUp() override {
        EngineFixture::SetUp();
        Platform::Localization::ResetForTests();
        // A tab-separated table with one language column, "en". The term holds only "{0} min", so
        // the plus sign in "+30 min" is added by the cell.
        ASSERT_TRUE(Platform::Localization::LoadFromText("Term\tDescription\ten\nscMinute\t\t{0} min\n"));
        nlohmann::json doc = {
            {"root",
             {{"name", "Cell"},
              {"transform", "RectTransform"},
              {"components", {{{"type", "Game.UI.UIItem"}, {"fields", nlohmann::json::object()}}}},
              {"children",
               {{{"name", "Qty"},
                 {"id", 2},
                 {"transform", "RectTransform"},
                 {"components", {{{"type", "Text"}, {"id", 3}, {"fields", {{"text", "before"}}}}}}}}}}}};
        // Points the cell's label field at the Text component with id 3, the one that starts out
        // reading "before".
        doc["root"]["components"][0]["fields"]["_txtQuantity"] = {{"ref", 3}};
        auto templ = Platform::Template::FromJson(doc, "cell");
        cell = Platform::Object::Instantiate(*templ)->GetComponent<Game::UI::UIItem>();
    }
    Game::UI::UIItem* cell = nullptr;
};

TEST_F(ItemCell, QuantityTextByType) {
    struct Case {
        Orl::OrlItem item;
        std::string text;
        bool shown;
    };
    // Built from a fractional amount, which must reach the label unrounded.
    Orl::OrlItem fractional(OrlItemType::SEIToken, 2.5);
    // Timed items count in seconds and are shown in minutes: 1800 / 60 gives "+30 min" and 90 / 60
    // gives "+1.5 min". A single skin shows no quantity.
    const Case cases[] = {
        {Orl::OrlItem(OrlItemType::Gem, 50), "x50", true},
        {Orl::OrlItem(OrlItemType::BuffSpeedStaff, 1800), "+30 min", true},
        {Orl::OrlItem(OrlItemType::Mount, 90), "+1.5 min", true},
        {Orl::OrlItem(OrlItemType::Skin, "104", 1), "", false},
        {fractional, "x2.5", true},
    };
    for (const Case& c : cases) {
        // One cell serves all the cases, as a reused cell would. The skin hides the label, so the
        // fractional case after it also proves that Setup switches the label on again.
        cell->Setup(c.item);
        auto* label = cell->QuantityText();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->gameObject()->activeSelf(), c.shown) << c.text;
        if (c.shown) EXPECT_EQ(label->text(), c.text);
        // Overwrites the result so that a Setup which leaves the text alone cannot pass on the
        // previous case's text. The last pass also prepares the zero-count check after the loop.
        label->SetText("before");
    }
    // Neither count positive: the text stays as it was.
    cell->Setup(Orl::OrlItem(OrlItemType::Gem, 0));
    EXPECT_EQ(cell->QuantityText()->text(), "before");
}

}  // namespace
