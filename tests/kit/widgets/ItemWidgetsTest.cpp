/*
 * Checks item cells, their icons, and the lists and generators that clone them. Icon pictures are
 * requested through registered functions and arrive as tasks, which a scripted source leaves open
 * until the test answers, so late, empty and out-of-order answers can be staged. Those
 * registrations are shared by all icons and cells, so the fixture resets them before and after
 * each test. The list and generator tests count children of a container in which the prefab itself
 * is the first cell.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/ui/ItemInfoFromOrl.h"
#include "kit/widgets/ListItemGenerator.h"
#include "kit/widgets/UIItem.h"
#include "kit/widgets/UIItemList.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/engine/EngineTestSupport.h"

using namespace Brisko::UI;
using Platform::GameObject;
using Platform::Vector2;
using Platform::UI::RectTransform;

namespace {

// The name is what tests compare later, as it tells which sprite an image ended up with.
UIIcon::SpritePtr MakeSprite(const std::string& name, int w = 64, int h = 64) {
    return Platform::UI::Sprite::Create(name, std::make_shared<Platform::Image>(w, h));
}

// Atlases arrive when the test says so.
struct ScriptedAtlases {
    // Keyed by atlas name. Indexing creates an open source on first use, so it does not matter
    // whether the request or the answer comes first, and repeated requests share one task.
    std::map<std::string, Platform::Async::TaskCompletionSource<UIIcon::SpritePtr>> pending;
    void Install() {
        // Id "a" becomes atlas "atlas_a" with sprite "a". The id "missing" stands for an item that
        // has no atlas.
        UIIcon::RegisterAtlas([](const std::string& id, const std::string&) -> std::optional<GetSpriteInfo> {
            if (id == "missing") return std::nullopt;
            return GetSpriteInfo{"atlas_" + id, id};
        });
        // The lambda keeps a pointer to this object, so the registration must be reset before the
        // object goes away, as the fixture's TearDown does.
        UIIcon::SetSpriteSource([this](GetSpriteInfo info) { return pending[info.Atlas].GetTask(); });
    }
    void Arrive(const std::string& id) { pending["atlas_" + id].TrySetResult(MakeSprite(id)); }
    // Loads nobody answered end empty, so no request outlives the test.
    void AnswerTheRest() {
        // Sources that were already answered keep their first result, because TrySetResult does
        // nothing on a completed one.
        for (auto& [name, source] : pending) source.TrySetResult(nullptr);
    }
};

class ItemWidgetsTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UIIcon::ResetForTests();
        UIItem::ResetForTests();
    }
    void TearDown() override {
        // Open requests are answered while the cells and registrations still exist. Resetting or
        // tearing down first would leave them waiting on objects that are gone.
        atlases.AnswerTheRest();
        UIIcon::ResetForTests();
        UIItem::ResetForTests();
        EngineFixture::TearDown();
    }
    // A cell with an icon of 80 x 80, a name and an amount text.
    UIItem* MakeCell(const char* name = "Cell", Platform::Transform* parent = nullptr) {
        auto* go = GameObject::CreateWith<RectTransform>(name, parent);
        auto* iconObj = GameObject::CreateWith<RectTransform>("Icon", go->transform());
        static_cast<RectTransform*>(iconObj->transform())->SetSizeDelta({80, 80});
        auto* image = iconObj->AddComponent<Platform::UI::Image>();
        // The image holds this sprite before UIIcon is added. It is what shows while a load is
        // open or when an atlas turns out not to have the sprite.
        image->SetSprite(defaultSprite);
        auto* icon = iconObj->AddComponent<UIIcon>();
        auto* nameText = GameObject::Create("Name", go->transform())->AddComponent<Platform::UI::Text>();
        auto* qty = GameObject::Create("Qty", go->transform())->AddComponent<Platform::UI::Text>();
        auto* cell = go->AddComponent<UIItem>();
        cell->SetParts(icon, nameText, qty);
        return cell;
    }
    // The cell must have an icon whose image holds a sprite, since nothing here is checked for
    // null. The reference points into that sprite's name.
    static const std::string& Shown(UIItem* cell) { return cell->Icon()->ImgIcon()->sprite()->name(); }

    UIIcon::SpritePtr defaultSprite = MakeSprite("placeholder", 10, 10);
    ScriptedAtlases atlases;
};

}  // namespace

TEST_F(ItemWidgetsTest, CellFillsFromTheGamesItemRecords) {
    atlases.Install();
    UIItem::RegisterItemName([](const std::string& id, const std::string& type) { return type + " #" + id; });
    UIItem* cell = MakeCell();
    cell->Setup(ToItemInfo(Orl::OrlItem(Orl::OrlItemType::Gem, 1500)), true, false);
    EXPECT_EQ(cell->Id, "2");
    EXPECT_EQ(cell->ItemType, "Gem");
    // The prefix is switched on for this call. There is no thousands separator because money
    // formatting is a separate switch on the cell.
    EXPECT_EQ(cell->TxtQuantity()->text(), "x1500");
    EXPECT_EQ(cell->TxtName()->text(), "Gem #2");
    EXPECT_EQ(Shown(cell), "placeholder");  // while the atlas loads
    atlases.Arrive("2");
    EXPECT_EQ(Shown(cell), "2");
    // The icon is sized back to what the scene gave it.
    EXPECT_EQ(cell->Icon()->ImgIcon()->rectTransform()->size(), (Vector2{80, 80}));

    // Drops the name function, so the next Setup must clear the name and not leave "Gem #2" from
    // the previous item.
    UIItem::ResetForTests();
    cell->Setup(ItemInfo{"3", "Clover", 1, {}}, false, false);
    EXPECT_EQ(cell->TxtName()->text(), "");  // no name function
}

TEST_F(ItemWidgetsTest, AmountTextFollowsThresholdFormatPrefixAndSuffix) {
    struct Case {
        int32_t quantity;
        bool money, prefix, suffix, useThreshold;
        const char* text;
        bool visible;
    };
    // With the threshold in use, 0 and -3 hide the text while 1 shows it; without it, -3 stays
    // visible. Hidden texts are still filled in. The prefix goes before the sign, as in "x-3", and
    // money formatting groups digits in threes, so 123 is unchanged.
    const Case cases[] = {
        {0, false, false, false, true, "0", false},
        {1, false, false, false, true, "1", true},
        {1500, true, false, false, true, "1,500", true},
        {-1500, true, false, false, false, "-1,500", true},
        {123, true, false, false, true, "123", true},
        {1234567, true, true, true, true, "x1,234,567 pcs", true},
        {-3, false, true, false, true, "x-3", false},
        {-3, false, false, false, false, "-3", true},
    };
    UIItem* cell = MakeCell();
    cell->_strQuantitySuffix = " pcs";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both switches are set before Setup, because that call builds the text and decides its
        // visibility.
        cell->_quantityFormatMoney = c.money;
        cell->_useQuantityThreshold = c.useThreshold;
        cell->Setup(nullptr, "Coin", c.quantity, c.prefix, c.suffix);
        EXPECT_EQ(cell->TxtQuantity()->text(), c.text);
        EXPECT_EQ(cell->TxtQuantity()->gameObject()->activeSelf(), c.visible);
        EXPECT_EQ(cell->TxtName()->text(), "Coin");
    }
}

TEST_F(ItemWidgetsTest, OnlyTheNewestIconRequestChangesTheImage) {
    atlases.Install();
    UIItem* cell = MakeCell();
    UIIcon* icon = cell->Icon();
    // Both requests are now open. The answers come in reverse order, so an icon that took each
    // answer as it arrived would end up showing "a".
    icon->Setup("a", "Gem").Forget();
    icon->Setup("b", "Gem").Forget();
    atlases.Arrive("b");
    atlases.Arrive("a");  // late answer for the older request
    EXPECT_EQ(Shown(cell), "b");

    // An icon destroyed while its atlas loads is left alone.
    icon->Setup("c", "Gem").Forget();
    // The answer below resumes a request whose icon no longer exists. Nothing is asserted after
    // it: the test passes if the late answer touches nothing.
    Platform::Object::DestroyImmediate(cell->gameObject());
    atlases.Arrive("c");
}

TEST_F(ItemWidgetsTest, IconErrorsLeaveTheImageAndMissingAtlasKeepsTheDefault) {
    UIItem* cell = MakeCell();
    UIIcon* icon = cell->Icon();
    // Set directly, without an atlas, and named differently from the placeholder, so an untouched
    // image can be told from one that fell back to its default.
    icon->Setup(MakeSprite("shown"));
    {
        EngineTest::LogCapture log;
        icon->Setup("7", "").Forget();
        EXPECT_TRUE(log.Contains("why item type is None 7"));
        // No atlas function is registered yet, so a valid type gets one step further than the
        // empty type above and fails there with another message.
        icon->Setup("7", "Gem").Forget();
        EXPECT_TRUE(log.Contains("Please register get atlas function first"));
        EXPECT_EQ(Shown(cell), "shown");
    }
    atlases.Install();
    icon->Setup("missing", "Gem").Forget();  // the atlas function knows no atlas: sizing only
    EXPECT_EQ(Shown(cell), "shown");
    icon->Setup("x", "Gem").Forget();
    // An empty answer differs from having no atlas: here the image goes back to the placeholder,
    // while the "missing" id above left it as it was.
    atlases.pending["atlas_x"].TrySetResult(nullptr);  // atlas without that sprite
    EXPECT_EQ(Shown(cell), "placeholder");
}

TEST_F(ItemWidgetsTest, IconUsesNativeSizeOnlyBelowItsLimit) {
    UIItem* cell = MakeCell();
    UIIcon* icon = cell->Icon();
    RectTransform* rt = icon->ImgIcon()->rectTransform();
    struct Case {
        float limit;
        int spriteSize;
        bool canNative;
        float shownSize;
    };
    // A limit of 0 turns native sizing off. With a limit of 64, a 40 sprite is shown at 40, one of
    // 64 gives false but still measures 64, and one of 65 returns to the scene's 80. Coming back
    // to 80 after smaller sizes shows that the original size is remembered.
    for (const Case& c :
         {Case{0, 40, false, 80}, Case{64, 40, true, 40}, Case{64, 64, false, 64}, Case{64, 65, false, 80}}) {
        SCOPED_TRACE(c.limit + c.spriteSize);
        icon->_nativeSizeIfLessThan = c.limit;
        icon->Setup(MakeSprite("s", c.spriteSize, c.spriteSize));
        EXPECT_EQ(icon->CanNativeSize(), c.canNative);
        EXPECT_FLOAT_EQ(rt->size().x, c.shownSize);
        EXPECT_FLOAT_EQ(rt->size().y, c.shownSize);
    }
}

TEST_F(ItemWidgetsTest, ListReusesCellsAndForcedRefreshDestroysOnlyClones) {
    auto* listObj = GameObject::CreateWith<RectTransform>("List");
    auto* container = GameObject::CreateWith<RectTransform>("Container", listObj->transform())->transform();
    // Created inside the container, so the prefab serves as the first cell and three sprites need
    // two clones, not three.
    UIItem* prefab = MakeCell("Cell", container);
    auto* list = listObj->AddComponent<UIItemList>();
    list->SetParts(container, prefab);
    const std::vector<UIIcon::SpritePtr> three{MakeSprite("a"), MakeSprite("b"), MakeSprite("c")};

    list->Setup(three, false, false);
    ASSERT_EQ(container->childCount(), 3);
    EXPECT_EQ(list->ListItems().size(), 3u);
    EXPECT_EQ(list->ListItems()[0].Get(), prefab);
    EXPECT_EQ(Shown(list->ListItems()[2].Get()), "c");

    // Fewer entries switch the surplus cells off and keep them for the next longer list.
    list->Setup(std::vector<UIIcon::SpritePtr>{MakeSprite("d")}, false, false);
    EXPECT_EQ(container->childCount(), 3);
    EXPECT_TRUE(container->GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(container->GetChild(1)->gameObject()->activeSelf());
    EXPECT_FALSE(container->GetChild(2)->gameObject()->activeSelf());

    list->Setup(three, false, false);
    // The handle watches the first clone, which must die in the forced refresh even though two
    // cells are still needed.
    Platform::Handle<GameObject> oldClone(container->GetChild(1)->gameObject());
    list->Setup(std::vector<UIIcon::SpritePtr>{MakeSprite("e"), MakeSprite("f")}, false, true);
    Frames(1);
    EXPECT_FALSE(oldClone);
    ASSERT_EQ(container->childCount(), 2);
    // The prefab has to survive, as new clones are made from it. One prefab and one fresh clone
    // make the two children.
    EXPECT_EQ(container->GetChild(0)->gameObject(), prefab->gameObject());
    EXPECT_EQ(Shown(list->ListItems()[1].Get()), "f");

    // An empty list hides the prefab as well but removes no cell.
    list->Setup(std::vector<ItemInfo>{}, false, false);
    EXPECT_FALSE(container->GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(container->GetChild(1)->gameObject()->activeSelf());
}

TEST_F(ItemWidgetsTest, GeneratorClonesOnDemandAndNeverShrinks) {
    auto* owner = GameObject::Create("Gen");
    auto* container = GameObject::Create("Container", owner->transform())->transform();
    auto* prefab = GameObject::Create("Row", container);
    // An unusual offset, so a clone that did not keep the prefab's local position would show up in
    // the check on the fifth row.
    prefab->transform()->SetLocalPosition({0, 7, 0});
    auto* gen = owner->AddComponent<ListItemGenerator>();
    gen->SetParts(container, {prefab});

    const auto& five = gen->Setup(5);
    EXPECT_EQ(five.size(), 5u);
    EXPECT_EQ(gen->AllItemCount(), 5u);
    EXPECT_FLOAT_EQ(container->GetChild(4)->localPosition().y, 7.0f);

    // The typed form returns the requested component of the first two rows. The other three stay
    // in the container, switched off, so the total remains 5.
    auto typed = gen->Setup<Platform::Transform>(2);
    ASSERT_EQ(typed.size(), 2u);
    EXPECT_EQ(typed[0], prefab->transform());
    EXPECT_EQ(gen->AllItemCount(), 5u);
    int active = 0;
    for (int i = 0; i < container->childCount(); ++i)
        active += container->GetChild(i)->gameObject()->activeSelf();
    EXPECT_EQ(active, 2);

    EngineTest::LogCapture log;
    // Has no container or prefab set, so it must log the problem and return an empty list.
    auto* empty = owner->AddComponent<ListItemGenerator>();
    EXPECT_TRUE(empty->Setup(3).empty());
    EXPECT_TRUE(log.Contains("[ListItemGenerator]: need at least 1 item for prefab!"));
}
