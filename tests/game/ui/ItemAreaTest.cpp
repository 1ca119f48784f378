// What an area still needs, as rows of cash and supplies, and the cash icon in rich texts: rows
// reused in the map's order, the tick for a met requirement (and its removal when a row is
// reused), the ads form, the find marker only on supplies; the coin sheets of worlds 1 and 2.
#include <gtest/gtest.h>

#include "game/ui/TextSpriteHelper.h"
#include "game/ui/UIItemArea.h"
#include "game/ui/UIListItemArea.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Template.h"
#include "platform/render/Image.h"
#include "platform/render/Png.h"
#include "platform/render/SpriteLoader.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/platform/storage/StorageTestDir.h"

namespace {

using Game::Config::InventoryType;
using Game::UI::TextSpriteHelper;
using Game::UI::UIItemArea;
using Game::UI::UIListItemArea;

// Warnings as well as errors: the sheet helper warns.
struct Warnings {
    std::vector<std::string> lines;
    int id;
    Warnings() {
        // The callback holds this object's address, so a Warnings must stay where it was built for
        // as long as the sink is registered.
        id = Platform::Debug::AddSink([this](Platform::LogLevel level, std::string_view msg) {
            if (level >= Platform::LogLevel::Warning) lines.emplace_back(msg);
        });
    }
    // Ends the registration before `lines` goes away; a message logged later would otherwise be
    // appended to a dead vector.
    ~Warnings() { Platform::Debug::RemoveSink(id); }
    bool Contains(const std::string& s) const {
        // A substring match, so a test can name the stable part of a message without its level or
        // tail.
        for (auto& l : lines)
            if (l.find(s) != std::string::npos) return true;
        return false;
    }
};

// Each test gets a list built from an in-memory template and an initially private content folder,
// so a picture is found only after the test has written it with Picture().
class ItemAreaTest : public EngineTest::EngineFixture {
protected:
    // The frame step of 0.01 s turns Frames(30) into 0.3 s of game time. The old content folder is
    // saved before it is replaced, and the sprite cache and the text helper are reset so that
    // nothing looked up by an earlier test carries over.
    void SetUp() override {
        EngineFixture::SetUp();
        Platform::Application::SetHeadlessFrameStep(0.01);
        _content = Platform::Paths::ContentDir();
        Platform::Paths::SetContentDir(dir.path());
        Platform::SpriteLoader::ClearCache();
        TextSpriteHelper::ResetForTests();
        // Builds a reference such as {"ref": 13}, which the template resolves to whatever carries
        // that id in the same document.
        auto fields = [](int id) { return nlohmann::json{{"ref", id}}; };
        // The row starts inactive because it is only the pattern the list copies. Ids 13, 15 and
        // 17 belong to components, while 18 is the Find object itself. The extra braces around a
        // component make an array of one object; without them the pairs would collapse into a
        // plain object.
        nlohmann::json row = {{"name", "Row"},
                              {"id", 10},
                              {"active", false},
                              {"transform", "RectTransform"},
                              {"components",
                               {{{"type", "UIItemArea"},
                                 {"id", 11},
                                 {"fields",
                                  {{"_txtQuantity", fields(13)},
                                   {"_imgIcon", fields(15)},
                                   {"_imgTick", fields(17)},
                                   {"_imgFind", fields(18)}}}}}},
                              {"children",
                               {{{"name", "Qty"},
                                 {"transform", "RectTransform"},
                                 {"components", {{{"type", "Text"}, {"id", 13}}}}},
                                {{"name", "Icon"},
                                 {"transform", "RectTransform"},
                                 {"transformFields", {{"sizeDelta", {64, 64}}}},
                                 {"components", {{{"type", "Image"}, {"id", 15}}}}},
                                {{"name", "Tick"},
                                 {"transform", "RectTransform"},
                                 {"components", {{{"type", "Image"}, {"id", 17}}}}},
                                {{"name", "Find"}, {"id", 18}, {"transform", "RectTransform"}}}}};
        // The list refers to the row by its component, id 11, and to the container by its object,
        // id 20. The pattern row sits beside the container, not in it.
        nlohmann::json doc = {
            {"root",
             {{"name", "Needs"},
              {"transform", "RectTransform"},
              {"components",
               {{{"type", "UIListItemArea"},
                 {"fields", {{"_itemTemplate", fields(11)}, {"_transContainer", fields(20)}}}}}},
              {"children", {row, {{"name", "Rows"}, {"id", 20}, {"transform", "RectTransform"}}}}}}};
        templ = Platform::Template::FromJson(doc, "needs");
        list = Platform::Object::Instantiate(*templ)->GetComponent<UIListItemArea>();
    }
    // Puts the process-wide state back, the content folder included, while the engine fixture is
    // still up; later tests in the same run would otherwise look for their content in this test's
    // folder.
    void TearDown() override {
        TextSpriteHelper::ResetForTests();
        Platform::SpriteLoader::ClearCache();
        Platform::Paths::SetContentDir(_content);
        EngineFixture::TearDown();
    }
    // Writes a square, one-colour picture. The path is the resource path as the game asks for it,
    // without the extension, relative to the content folder.
    void Picture(const std::string& path, int side) {
        Platform::Image img(side, side, {255, 200, 0, 255});
        ASSERT_TRUE(Platform::Png::Save(img, dir.path() / (path + ".png")));
    }
    static void Frames(int n) { EngineFixture::Frames(n); }
    // Reads only the object's own flag, so a switched-off parent does not count. A null component
    // counts as not shown.
    static bool Shown(Platform::Component* c) { return c && c->gameObject()->activeSelf(); }

    StorageTestDir dir;
    std::filesystem::path _content;
    std::shared_ptr<const Platform::Template> templ;
    UIListItemArea* list = nullptr;
};

TEST_F(ItemAreaTest, RowsFollowTheRequirementsInOrderAndAreReused) {
    // Written before Setup so the row can load it. Its side of 32 is below the template icon's 64,
    // which lets the size check further down tell a resized icon from an untouched one.
    Picture("Sprites/IconUI/Icon_UI_SodaCan", 32);
    // None is the key for cash. The zero for Towel marks a requirement already met.
    const UIListItemArea::Requirements needs = {
        {InventoryType::None, 500}, {InventoryType::SodaCan, 3}, {InventoryType::Towel, 0}};
    const UIListItemArea::Requirements ads = {
        {InventoryType::None, 0}, {InventoryType::SodaCan, 1}, {InventoryType::Towel, 0}};
    // The ads counts differ from the needed ones (1 can against 3), so the "3" expected below
    // proves that this form shows the need alone.
    list->Setup(&needs, ads);
    Frames(30);  // the cash count runs for 0.2 s
    auto rows = list->AllUIItems();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->QuantityText()->text(), "500") << "cash counts to what is needed";
    EXPECT_FALSE(rows[0]->FindMarker()->activeSelf()) << "cash has no station to find";
    EXPECT_EQ(rows[1]->QuantityText()->text(), "3");
    EXPECT_TRUE(rows[1]->FindMarker()->activeSelf());
    EXPECT_EQ(rows[1]->InventoryTypeShown(), InventoryType::SodaCan);
    ASSERT_NE(rows[1]->Icon()->sprite(), nullptr);
    EXPECT_EQ(rows[1]->Icon()->rectTransform()->sizeDelta(), (Platform::Vector2{32, 32}))
        << "a small picture keeps its size";
    EXPECT_FALSE(Shown(rows[1]->Tick()));
    EXPECT_TRUE(Shown(rows[2]->Tick())) << "a met requirement shows the tick, no number";
    EXPECT_FALSE(Shown(rows[2]->QuantityText()));

    // A shorter map reuses the first rows and switches the rest off; a reused ticked row loses
    // its tick when it needs something again.
    const UIListItemArea::Requirements fewer = {{InventoryType::Towel, 2}, {InventoryType::SodaCan, 0}};
    // The entries keep the order they are written in: Towel comes first here although it came
    // after SodaCan above. Row 0 therefore turns from cash into 2 towels, row 1 from 3 cans into a
    // tick, and row 2 is left over.
    list->Setup(&fewer, fewer);
    rows = list->AllUIItems();
    ASSERT_EQ(rows.size(), 3u) << "rows are kept, never destroyed";
    EXPECT_TRUE(rows[0]->gameObject()->activeSelf());
    EXPECT_TRUE(rows[1]->gameObject()->activeSelf());
    EXPECT_FALSE(rows[2]->gameObject()->activeSelf());
    EXPECT_EQ(rows[0]->QuantityText()->text(), "2");
    EXPECT_FALSE(Shown(rows[0]->Tick()));
    EXPECT_TRUE(Shown(rows[1]->Tick()));

    // The ads button's rows: reached by ads, "/", needed.
    rows[1]->SetupInventory(InventoryType::SodaCan, 3, 1, true);
    // The call takes the needed count first and the reached one second, the reverse of the text: 3
    // and 1 give "1/3".
    EXPECT_EQ(rows[1]->QuantityText()->text(), "1/3");
    rows[1]->SetupCurrency(500, 200, true);
    // No frame has run since the call, so in the ads form cash is written at once instead of
    // counting up.
    EXPECT_EQ(rows[1]->QuantityText()->text(), "200/500");

    // An ads map that misses a key shows 0 for it rather than failing the whole list.
    EngineTest::LogCapture log;
    const UIListItemArea::Requirements one = {{InventoryType::Tea, 4}};
    list->Setup(&one, {});
    EXPECT_EQ(list->AllUIItems()[0]->QuantityText()->text(), "4");
    EXPECT_TRUE(log.Contains("[UIListItemArea] no ads count for Tea"));

    // A null map means there is nothing to list: it must switch off the rows left from the earlier
    // calls.
    list->Setup(nullptr, {});
    for (auto* row : list->AllUIItems()) EXPECT_FALSE(row->gameObject()->activeSelf());
}

// The text starts with a tag that names no sheet, and AssignCashIcon rewrites that tag for the
// world it is given. The steps build on each other: no sheet, both sheets, then a world that has
// none.
TEST_F(ItemAreaTest, CashTextsTakeTheCoinOfWorldsOneAndTwo) {
    EXPECT_EQ(TextSpriteHelper::GetCashIconString(1), "<sprite=0>");
    EXPECT_EQ(TextSpriteHelper::GetCashIconString(3), "<sprite=0>");
    auto* label = Platform::GameObject::Create("Price")->AddComponent<Platform::UI::Text>();
    label->SetText("250 " + TextSpriteHelper::GetCashIconString(2));

    {
        // The inner scope drops this sink before the second capture below begins.
        Warnings log;
        TextSpriteHelper::AssignCashIcon(label, 2);
        EXPECT_TRUE(log.Contains("[TextSpriteHelper] Failed to assign sprite asset for hotel 2"))
            << "no sheet shipped yet";
        EXPECT_EQ(label->text(), "250 <sprite=0>") << "the label keeps what it had";
    }
    // The sheet is looked for again at the next call, and once found it is kept.
    Picture("Sprites/CashIcon2", 16);
    // World 1's sheet has no number in its name, while world 2's ends in 2.
    Picture("Sprites/CashIcon", 16);
    Platform::SpriteLoader::ClearCache();  // new files for the resource layer
    TextSpriteHelper::AssignCashIcon(label, 2);
    EXPECT_EQ(label->text(), "250 <sprite name=\"Sprites/CashIcon2\">");
    TextSpriteHelper::AssignCashIcon(label, 1);
    EXPECT_EQ(label->text(), "250 <sprite name=\"Sprites/CashIcon\">") << "another world's coin is replaced";

    Warnings log;
    // Worlds 1 and 2 have their sheets by now, but 3 still fails, and the label keeps the coin of
    // the last successful call.
    TextSpriteHelper::AssignCashIcon(label, 3);
    EXPECT_TRUE(log.Contains("Failed to assign sprite asset for hotel 3"));
    EXPECT_EQ(label->text(), "250 <sprite name=\"Sprites/CashIcon\">");
    // A missing label is accepted; the check is simply that the call returns.
    TextSpriteHelper::AssignCashIcon(nullptr, 1);
}

}  // namespace
