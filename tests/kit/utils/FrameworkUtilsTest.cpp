/*
 * Exercises the framework helpers: the object pool, effects that return themselves to it, objects
 * kept once per name, child listing, sprite lookup and rectangle geometry. The pool tests share a
 * container and an inactive prefab, and the effect tests build their own pool over the same
 * container. The rectangle tests use a separate fixture with a parent of known size, so expected
 * values can be worked out by hand. Frames is called where a lifetime or a deferred destruction
 * has to take effect.
 */
#include <gtest/gtest.h>

#include "kit/pool/ZoObjectPool.h"
#include "kit/resources/AtlasDatabase.h"
#include "kit/resources/ResourceManager.h"
#include "kit/utils/AutoDeleteObject.h"
#include "kit/utils/DaskExtension.h"
#include "kit/utils/GlobalData.h"
#include "kit/utils/RectTransformExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Image.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Dask::Utils::AutoDeleteObject;
using Dask::Utils::ZoObjectPool;
using Platform::GameObject;
using Platform::Handle;
using Platform::Vector2;
using Platform::UI::RectTransform;

namespace {

// An empty component, enough to give the pool a type to hand out.
struct Token : Platform::MonoBehaviour {};

class FrameworkUtilsTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        container = GameObject::Create("container");
        prefab = GameObject::Create("Coin")->AddComponent<Token>();
        // The prefab is inactive, so a copy can come out active only if the pool switches it on.
        prefab->gameObject()->SetActive(false);
    }
    GameObject* container = nullptr;
    Token* prefab = nullptr;
};

TEST_F(FrameworkUtilsTest, PoolServesPreloadsInStackOrderThenNewCopiesUnderTheContainer) {
    auto* a = GameObject::Create("A")->AddComponent<Token>();
    auto* b = GameObject::Create("B")->AddComponent<Token>();
    // The pool switches the preloaded objects off as it takes them in. The last one given is the
    // first served: b, then a.
    ZoObjectPool<Token> pool(prefab, container->transform(), {a, b});
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_TRUE(a->gameObject()->activeSelf());

    // Both preloads are in use now, so this call has to copy the prefab.
    Token* c = pool.Get();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, prefab);
    EXPECT_TRUE(c->gameObject()->activeSelf());
    EXPECT_EQ(c->transform()->parent(), container->transform());
    // Counts preloads and copies alike, in use or not: 2 + 1.
    EXPECT_EQ(pool.AllCount(), 3u);

    // Everything in use goes back once; a second sweep adds nothing.
    pool.RemoveAll();
    EXPECT_EQ(pool.InactiveCount(), 3u);
    pool.RemoveAll();
    EXPECT_EQ(pool.InactiveCount(), 3u);
    EXPECT_FALSE(c->gameObject()->activeSelf());
}

TEST_F(FrameworkUtilsTest, PoolNeverHandsOutADestroyedOrTwiceReturnedCopy) {
    ZoObjectPool<Token> pool(prefab, container->transform());
    Token* a = pool.Get();
    Token* b = pool.Get();
    ASSERT_TRUE(a && b);

    pool.Remove(a);
    pool.Remove(a);  // returned twice: kept once
    EXPECT_EQ(pool.InactiveCount(), 1u);
    EXPECT_EQ(pool.Get(), a);
    // Here a is in use again and b was never returned, so nothing is waiting. Had a been stored
    // twice, this call would hand it out a second time.
    Token* fresh = pool.Get();
    EXPECT_NE(fresh, a) << "the same copy must not serve two users";
    EXPECT_NE(fresh, b);

    // A waiting copy destroyed behind the pool's back is skipped.
    pool.Remove(b);
    // Destroy takes effect later and no frame runs before the next Get. The pool must therefore
    // recognise an object that is only marked for destruction.
    Platform::Object::Destroy(b->gameObject());
    Token* next = pool.Get();
    EXPECT_NE(next, b);
    ASSERT_NE(next, nullptr);
    Frames(1);
    // Four objects were made in all: a, b, fresh and next. Without b there are 3.
    EXPECT_EQ(pool.AllCount(), 3u) << "a, fresh and next; b is gone";

    // Returning a destroyed copy is ignored.
    Platform::Object::DestroyImmediate(next->gameObject());
    pool.Remove(nullptr);
    pool.RemoveAll();
    EXPECT_EQ(pool.InactiveCount(), 2u);
}

TEST_F(FrameworkUtilsTest, PoolWithoutTemplateGivesNone) {
    ZoObjectPool<Token> pool(static_cast<Token*>(nullptr), container->transform());
    // Without a template there is nothing to copy: the result is null and no entry is counted.
    EXPECT_EQ(pool.Get(), nullptr);
    EXPECT_EQ(pool.AllCount(), 0u);
}

class AutoDeleteTest : public FrameworkUtilsTest {
protected:
    // A pooled copy with the given lifetime.
    AutoDeleteObject* Make(std::shared_ptr<ZoObjectPool<AutoDeleteObject>>& pool, float life) {
        auto* proto = GameObject::Create("Fx")->AddComponent<AutoDeleteObject>();
        proto->SetTimeLife(life);
        proto->gameObject()->SetActive(false);
        // The pool goes back to the caller through the reference and the caller must keep it. The
        // object's own link does not keep the pool alive, as the test that resets it shows.
        pool = std::make_shared<ZoObjectPool<AutoDeleteObject>>(proto, container->transform());
        // Get switches the copy on before the next line gives it its pool. A test that needs the
        // lifetime to run has to return the copy and take it again.
        AutoDeleteObject* obj = pool->Get();
        obj->ObjectPool = pool;
        return obj;
    }
};

TEST_F(AutoDeleteTest, LifetimeReturnsToPoolAndForceDeleteCancelsTheSchedule) {
    std::shared_ptr<ZoObjectPool<AutoDeleteObject>> pool;
    AutoDeleteObject* obj = Make(pool, 0.5f);
    ASSERT_NE(obj, nullptr);
    // The copy was enabled before its pool was set: its schedule restarts on the next use.
    pool->Remove(obj);
    ASSERT_EQ(pool->Get(), obj);
    // The object must still be active after 20 frames and be back in the pool after 40; its 0.5 s
    // end between the two.
    Frames(20);
    EXPECT_TRUE(obj->gameObject()->activeSelf());
    Frames(20);
    EXPECT_FALSE(obj->gameObject()->activeSelf()) << "back in the pool after 0.5 s";
    EXPECT_EQ(pool->InactiveCount(), 1u);

    ASSERT_EQ(pool->Get(), obj);
    Frames(10);
    // Returns the object before its time and must also cancel the pending schedule, or the next
    // user would lose the object too early.
    obj->ForceDelete();
    EXPECT_FALSE(obj->gameObject()->activeSelf());
    EXPECT_EQ(pool->InactiveCount(), 1u);
    // Reuse it; the old schedule must not cut the new lifetime short.
    ASSERT_EQ(pool->Get(), obj);
    // At 1/60 s a frame, 0.5 s is 30 frames. The new lifetime has run for 25, while the cancelled
    // one would have reached 10 + 25 = 35 and switched the object off.
    Frames(25);
    EXPECT_TRUE(obj->gameObject()->activeSelf());
}

TEST_F(AutoDeleteTest, ZeroLifetimeStaysUntilForcedAndNoPoolMeansDestroy) {
    std::shared_ptr<ZoObjectPool<AutoDeleteObject>> pool;
    AutoDeleteObject* obj = Make(pool, 0);
    // A lifetime of zero means no schedule at all, so even a long wait changes nothing.
    Frames(200);
    EXPECT_TRUE(obj->gameObject()->activeSelf());
    // A handle can still be asked after the object is destroyed, when a raw pointer would dangle.
    Handle<GameObject> go = obj->gameObject();
    pool.reset();  // the pool's owner went away
    obj->ForceDelete();
    // The destruction is deferred, so a frame has to pass before the handle reports it.
    Frames(1);
    EXPECT_FALSE(go.IsAlive());
}

TEST_F(FrameworkUtilsTest, GlobalDataKeepsTheFirstObjectOfAName) {
    // The names are cached in static state, so the test clears it here and again at its end.
    Dask::Utils::GlobalData::ResetForTests();
    GameObject* first = GameObject::Create("Globals");
    first->AddComponent<Dask::Utils::GlobalData>();
    Handle<GameObject> second = GameObject::Create("Globals");
    // The name is already taken by a living object, so the newcomer is the one destroyed, within
    // the next frame.
    second->AddComponent<Dask::Utils::GlobalData>();
    Frames(1);
    EXPECT_FALSE(second.IsAlive());
    EXPECT_EQ(Dask::Utils::GlobalData::Cached("Globals"), first);
    // The kept object is moved to the scene that survives scene loads.
    EXPECT_EQ(first->scene().name(), "DontDestroyOnLoad");

    // Once the kept one is gone the name is free again.
    Platform::Object::DestroyImmediate(first);
    GameObject* third = GameObject::Create("Globals");
    third->AddComponent<Dask::Utils::GlobalData>();
    Frames(1);
    EXPECT_EQ(Dask::Utils::GlobalData::Cached("Globals"), third);
    Dask::Utils::GlobalData::ResetForTests();
}

TEST_F(FrameworkUtilsTest, DaskExtensionListsDirectChildrenInOrder) {
    GameObject* a = GameObject::Create("a", container->transform());
    GameObject* b = GameObject::Create("b", container->transform());
    // Lies one level deeper and must appear in neither list.
    GameObject::Create("grandchild", a->transform());
    EXPECT_EQ(Dask::Utils::DaskExtension::GetAllChilds(container), (std::vector<GameObject*>{a, b}));
    EXPECT_EQ(Dask::Utils::DaskExtension::GetAllChilds(container->transform()),
              (std::vector<Platform::Transform*>{a->transform(), b->transform()}));
}

TEST_F(FrameworkUtilsTest, ResourceManagerFindsSpritesAndLogsMisses) {
    Dask::Utils::ResourceManager::ResetForTests();
    auto* rm = GameObject::Create("rm")->AddComponent<Dask::Utils::ResourceManager>();
    auto atlas = std::make_shared<Dask::Utils::SpriteAtlas>();
    auto gem = Platform::UI::Sprite::Create("Gem", std::make_shared<Platform::Image>(4, 4));
    atlas->Add("Gem", gem);
    auto db = std::make_shared<Dask::Utils::AtlasDatabase>();
    // Two entries share a name and the second has no atlas. The lookup must still find the sprite
    // through the first.
    db->database = {{"Common", atlas}, {"Common", nullptr}};
    rm->SetAtlasDatabase(db);

    EngineTest::LogCapture log;
    EXPECT_EQ(rm->GetSpriteByName("Common", "Gem"), gem);
    // Checked before the deliberate misses below, which write to the same capture.
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(rm->GetSpriteByName("Cards", "Gem"), nullptr);
    EXPECT_TRUE(log.Contains("Cannot find atlas Cards"));
    // The atlas exists but the sprite does not, so the message names both. A missing atlas gets a
    // different message.
    EXPECT_EQ(rm->GetSpriteByName("Common", "Ruby"), nullptr);
    EXPECT_TRUE(log.Contains("Cannot find sprite Ruby in atlas Common"));

    // The first entry has a name and no atlas, the second an atlas and no name. Only the name
    // decides whether an entry is kept.
    auto parsed =
        Dask::Utils::AtlasDatabase::FromJson({{"database", {{{"name", "Cars"}}, {{"atlas", "x"}}}}}, "test");
    ASSERT_EQ(parsed->Database().size(), 1u) << "the entry without a name is left out";
    EXPECT_EQ(parsed->Database()[0].name, "Cars");
    Dask::Utils::ResourceManager::ResetForTests();
}

// ---- rectangle helpers ----

class RectExtensionsTest : public EngineTest::EngineFixture {
protected:
    // Each rectangle gets its own 400 by 200 parent. The size delta and the position are set last
    // because they are measured against the anchors and the pivot. The position is not zero, so a
    // helper that resets it by accident is noticed.
    RectTransform* MakeRect(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta) {
        GameObject* parent = GameObject::CreateWith<RectTransform>("parent");
        auto* prt = static_cast<RectTransform*>(parent->transform());
        prt->SetSizeDelta({400, 200});
        GameObject* go = GameObject::CreateWith<RectTransform>("rect", prt);
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(sizeDelta);
        rt->SetAnchoredPosition({10, 20});
        return rt;
    }
    // The offsets are measured from the anchors. As long as the anchors stay the same, a
    // difference between two readings is how far the edge has moved.
    static Vector2 Min(const RectTransform* rt) { return rt->offsetMin(); }
    static Vector2 Max(const RectTransform* rt) { return rt->offsetMax(); }
};

TEST_F(RectExtensionsTest, SetSizeKeepsThePivotPointForAnyAnchorsAndPivot) {
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta;
        Vector2 expectedSize;  // before
    };
    // The size is the anchor span times the parent size plus the size delta. In the last row that
    // is 0.5 * 400 + 5 = 205 wide and 0.3 * 200 + 5 = 65 high; in the third, 400 - 20 = 380 by 200
    // - 10 = 190.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {100, 50}},
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {100, 50}, {100, 50}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {380, 190}},
        {{0, 0}, {1, 0}, {1, 0}, {0, 30}, {400, 30}},
        {{0.2f, 0.1f}, {0.7f, 0.4f}, {0.25f, 0.75f}, {5, 5}, {205, 65}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = MakeRect(c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta);
        const Vector2 before = RectTransformExtensions::GetSize(rt);
        EXPECT_NEAR(before.x, c.expectedSize.x, 1e-3f);
        EXPECT_NEAR(before.y, c.expectedSize.y, 1e-3f);
        // The local position is where the pivot lies in the parent, the point that must not move
        // while the size changes.
        const Vector2 pivotPoint = Vector2(rt->localPosition());
        const Vector2 minBefore = Min(rt), maxBefore = Max(rt);

        // The two axes grow by different amounts, so mixing them up would show.
        RectTransformExtensions::SetSize(rt, {before.x + 60, before.y + 40});
        EXPECT_NEAR(RectTransformExtensions::GetWidth(rt), before.x + 60, 1e-3f);
        EXPECT_NEAR(RectTransformExtensions::GetHeight(rt), before.y + 40, 1e-3f);
        EXPECT_NEAR(rt->localPosition().x, pivotPoint.x, 1e-3f) << "pivot " << c.pivot.x;
        EXPECT_NEAR(rt->localPosition().y, pivotPoint.y, 1e-3f) << "pivot " << c.pivot.y;
        // The growth is split between the sides by the pivot.
        EXPECT_NEAR(minBefore.x - Min(rt).x, 60 * c.pivot.x, 1e-3f);
        // For the pivot (0.25, 0.75) of the last row, the left edge moves out by 60 * 0.25 = 15
        // and the right by 45, the bottom by 40 * 0.75 = 30 and the top by 10.
        EXPECT_NEAR(Max(rt).x - maxBefore.x, 60 * (1 - c.pivot.x), 1e-3f);
        EXPECT_NEAR(minBefore.y - Min(rt).y, 40 * c.pivot.y, 1e-3f);
        EXPECT_NEAR(Max(rt).y - maxBefore.y, 40 * (1 - c.pivot.y), 1e-3f);

        // Under stretched anchors a small width needs a negative size delta: 12 inside a span of
        // 400 is -388. Both sizes are read only after both calls, so a height setter that
        // disturbed the width would be caught.
        RectTransformExtensions::SetWidth(rt, 12);
        RectTransformExtensions::SetHeight(rt, 7);
        EXPECT_NEAR(RectTransformExtensions::GetWidth(rt), 12, 1e-3f);
        EXPECT_NEAR(RectTransformExtensions::GetHeight(rt), 7, 1e-3f);
    }
}

TEST_F(RectExtensionsTest, CornerPlacementPutsTheNamedCornerOnThePoint) {
    // The last pivot differs on each axis and lies off the middle, so a helper that assumes a
    // centred pivot fails on it.
    for (Vector2 pivot : {Vector2{0, 0}, Vector2{0.5f, 0.5f}, Vector2{1, 0.25f}}) {
        RectTransform* rt = MakeRect({0.5f, 0.5f}, {0.5f, 0.5f}, pivot, {80, 40});
        rt->SetLocalPosition({0, 0, 3});
        // The local corners are relative to the pivot, and adding the local position brings them
        // into the parent's space. Plain addition is enough because the rectangle is neither
        // scaled nor rotated.
        auto corner = [&](int i) {
            Platform::Vector3 c[4];  // bottom-left, top-left, top-right, bottom-right
            rt->GetLocalCorners(c);
            return Vector2(c[i]) + Vector2(rt->localPosition());
        };
        const Vector2 p{7, -9};
        // With the pivot (1, 0.25) and a size of 80 by 40, the local position becomes (7 + 80, -9
        // + 10) = (87, 1). The calls below each start from where the one before left the
        // rectangle, so they must place it absolutely and not shift it.
        RectTransformExtensions::SetLeftBottomPosition(rt, p);
        EXPECT_NEAR(corner(0).x, p.x, 1e-3f);
        EXPECT_NEAR(corner(0).y, p.y, 1e-3f);
        RectTransformExtensions::SetLeftTopPosition(rt, p);
        EXPECT_NEAR(corner(1).x, p.x, 1e-3f);
        EXPECT_NEAR(corner(1).y, p.y, 1e-3f);
        RectTransformExtensions::SetRightTopPosition(rt, p);
        EXPECT_NEAR(corner(2).x, p.x, 1e-3f);
        EXPECT_NEAR(corner(2).y, p.y, 1e-3f);
        RectTransformExtensions::SetRightBottomPosition(rt, p);
        EXPECT_NEAR(corner(3).x, p.x, 1e-3f);
        EXPECT_NEAR(corner(3).y, p.y, 1e-3f);
        EXPECT_FLOAT_EQ(rt->localPosition().z, 3) << "z kept";
    }
}

TEST_F(RectExtensionsTest, FullScreenCenterCopyAndCasts) {
    // Anchors, pivot, size and scale all start away from the full screen values, so each has to be
    // overwritten.
    RectTransform* rt = MakeRect({0.1f, 0.1f}, {0.3f, 0.9f}, {0, 1}, {5, 6});
    rt->SetLocalScale({2, 2, 2});
    RectTransformExtensions::FullScreen(rt, true);
    EXPECT_EQ(RectTransformExtensions::GetSize(rt), (Vector2{400, 200}));
    EXPECT_EQ(rt->localPosition(), (Platform::Vector3{0, 0, 0}));
    EXPECT_EQ(rt->localScale(), (Platform::Vector3{1, 1, 1}));

    RectTransform* other = MakeRect({0, 0}, {0, 0}, {1, 1}, {30, 40});
    // The target comes first, the source second. The target has its own parent, but of equal size,
    // so the copied stretch gives the same 400 by 200.
    RectTransformExtensions::Copy(other, rt);
    EXPECT_EQ(other->anchorMax(), (Vector2{1, 1}));
    EXPECT_EQ(other->pivot(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(RectTransformExtensions::GetSize(other), (Vector2{400, 200}));

    RectTransformExtensions::Center(rt, false);
    // The former 400 by 200 is not kept: a caller that wants an extent has to set the size after
    // centring.
    EXPECT_EQ(RectTransformExtensions::GetSize(rt), (Vector2{0, 0}));
    RectTransformExtensions::SetPivotAndAnchors(rt, {0, 1});
    EXPECT_EQ(rt->anchorMin(), (Vector2{0, 1}));
    EXPECT_EQ(rt->pivot(), (Vector2{0, 1}));

    GameObject* plain = GameObject::Create("plain");
    // An ordinary object has a plain transform, so the cast yields null instead of a wrong type.
    EXPECT_EQ(RectTransformExtensions::AsRectTransform(plain), nullptr);
    EXPECT_EQ(RectTransformExtensions::AsRectTransform(rt->gameObject()), rt);
    Platform::Object::Destroy(rt->gameObject());
    // The object can still be reached here because its destruction waits for the end of the frame,
    // yet the helper already treats it as gone.
    EXPECT_EQ(RectTransformExtensions::AsRectTransform(rt->gameObject()), nullptr) << "being destroyed";
    EXPECT_EQ(RectTransformExtensions::AsRectTransform(static_cast<GameObject*>(nullptr)), nullptr);
}

}  // namespace
