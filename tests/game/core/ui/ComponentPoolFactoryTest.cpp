/*
 * Tests a pool that builds instances from templates, hands them out by component type and takes
 * them back. An instance moves between two groups: those in use, counted by CountInstances and
 * placed under the content transform, and those waiting, counted by PooledCount and placed under
 * the storage transform if there is one. The pool makes its advance instances when its holder
 * wakes, so the fixture sets it up while the holder is inactive. Destroyed objects can linger
 * until the frame ends, which is why several tests run a frame before looking at the scene.
 */
#include <gtest/gtest.h>

#include "game/core/ui/pool/ComponentPoolFactory.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Game::UI::Pool::ComponentPoolFactory;
using Platform::GameObject;
using Platform::MeshRenderer;

namespace {
// The root carries one MeshRenderer, the component that the tests ask the pool for.
std::shared_ptr<const Platform::Template> ShapeTemplate(const std::string& name) {
    return Platform::Template::FromJson(
        {{"root", {{"name", name}, {"components", {{{"type", "MeshRenderer"}}}}}}}, name);
}
// Has no components listed, so a request for a MeshRenderer from it must fail.
std::shared_ptr<const Platform::Template> BareTemplate(const std::string& name) {
    return Platform::Template::FromJson({{"root", {{"name", name}}}}, name);
}

class ComponentPoolFactoryTest : public EngineTest::EngineFixture {
protected:
    // The holder starts inactive so the pool is configured before it wakes up.
    ComponentPoolFactory* MakePool(int count, bool withStorage = true) {
        holder = GameObject::Create("pool");
        holder->SetActive(false);
        content = GameObject::Create("content");
        storage = GameObject::Create("storage");
        auto* pool = holder->AddComponent<ComponentPoolFactory>();
        pool->SetPrefab(ShapeTemplate("Guest"));
        pool->SetCount(count);
        pool->SetContent(content->transform());
        if (withStorage) pool->SetPoolStorage(storage->transform());
        // Waking the holder creates the advance instances: with a count of 5, PooledCount is
        // already 5 when MakePool returns.
        holder->SetActive(true);
        return pool;
    }
    GameObject* holder = nullptr;
    GameObject* content = nullptr;
    GameObject* storage = nullptr;
};
}  // namespace

TEST_F(ComponentPoolFactoryTest, CreatesCountAheadAndReusesThemWithoutCreatingMore) {
    auto* pool = MakePool(5);
    // Instances made ahead are waiting, not in use, so they do not count here. Taking all five
    // moves the whole number from one counter to the other.
    EXPECT_EQ(pool->CountInstances(), 0);
    EXPECT_EQ(pool->PooledCount(), 5);
    ASSERT_EQ(storage->transform()->childCount(), 5);
    for (auto* child : storage->transform()->children()) EXPECT_FALSE(child->gameObject()->activeSelf());

    std::vector<MeshRenderer*> got;
    for (int i = 0; i < 5; ++i) got.push_back(pool->Get<MeshRenderer>());
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(got[i], nullptr);
        EXPECT_TRUE(got[i]->gameObject()->activeSelf());
        EXPECT_EQ(got[i]->transform()->parent(), content->transform());
        // Without an index each instance goes behind the earlier ones, so the order of the calls
        // becomes the order under the content.
        EXPECT_EQ(got[i]->transform()->GetSiblingIndex(), i);
    }
    EXPECT_EQ(pool->CountInstances(), 5);
    EXPECT_EQ(storage->transform()->childCount(), 0);
    EXPECT_EQ(pool->PooledCount(), 0);
    EXPECT_EQ(pool->Content(), content->transform());
}

TEST_F(ComponentPoolFactoryTest, IndexPicksTheTemplateModuloTheirCountAndTheSiblingPlace) {
    struct Case {
        int index;
        const char* templateName;
    };
    // With three templates, index 4 picks 4 % 3 = 1, so T1, and index 6 picks 6 % 3 = 0, so T0.
    for (Case c : {Case{0, "T0"}, Case{1, "T1"}, Case{2, "T2"}, Case{4, "T1"}, Case{6, "T0"}}) {
        SCOPED_TRACE(c.index);
        auto* pool = MakePool(0);
        // The pool is already awake, but its count of 0 made nothing from the first template, so
        // every instance in this round comes from these three.
        pool->SetPrefabs({ShapeTemplate("T0"), ShapeTemplate("T1"), ShapeTemplate("T2")});
        // Two earlier instances so the requested sibling place is a real move.
        pool->Get<MeshRenderer>(0);
        pool->Get<MeshRenderer>(1);
        auto* got = pool->Get<MeshRenderer>(c.index);
        ASSERT_NE(got, nullptr);
        // Searching at position 0 only is a prefix test, which allows the instance's name to carry
        // an ending such as "(Clone)".
        EXPECT_EQ(got->gameObject()->name().rfind(c.templateName, 0), 0u) << got->gameObject()->name();
        // Three children leave 2 as the last place, so indexes 4 and 6 end there, while 0 and 1
        // move the new instance ahead of earlier ones.
        EXPECT_EQ(got->transform()->GetSiblingIndex(), std::min(c.index, 2));
        // Each round builds a new holder, content and storage, so the scene is reset in between.
        Platform::Application::ResetForTests();
    }
}

TEST_F(ComponentPoolFactoryTest, ReleaseTakesBackOnlyItsOwnInstancesAndEachOnce) {
    auto* pool = MakePool(0);
    auto* a = pool->Get<MeshRenderer>();
    auto* stranger = GameObject::Create("stranger")->AddComponent<MeshRenderer>();

    // Neither an object that the pool did not make nor null may change the pool or the object.
    pool->Release(stranger);
    pool->Release(nullptr);
    EXPECT_TRUE(stranger->gameObject()->activeSelf());
    EXPECT_EQ(pool->PooledCount(), 0);

    pool->Release(a);
    pool->Release(a);  // a second return must not queue it twice
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->transform()->parent(), storage->transform());
    EXPECT_EQ(pool->PooledCount(), 1);
    EXPECT_EQ(pool->CountInstances(), 0);

    // The first call empties the queue. Had the double return queued the instance twice, the
    // second call would hand out the same object again.
    auto* first = pool->Get<MeshRenderer>();
    auto* second = pool->Get<MeshRenderer>();
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a);
    EXPECT_EQ(pool->CountInstances(), 2);
}

TEST_F(ComponentPoolFactoryTest, DestroyedInstancesAreNeverHandedOutOrCounted) {
    auto* pool = MakePool(2);
    auto pooled = storage->transform()->children();
    ASSERT_EQ(pooled.size(), 2u);
    // The two calls leave different kinds of dead entry in the queue: one object marked for
    // destruction and one already gone. Both must be left out of the count.
    Platform::Object::Destroy(pooled[0]->gameObject());  // still around until the frame ends
    Platform::Object::DestroyImmediate(pooled[1]->gameObject());
    EXPECT_EQ(pool->PooledCount(), 0);

    auto* fresh = pool->Get<MeshRenderer>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->gameObject()->IsDestroying());

    Platform::Object::Destroy(fresh->gameObject());
    // The count drops as soon as the object is marked. The pointer can still be passed to Release
    // below because no frame has run yet; after Frames(1) it must not be used.
    EXPECT_EQ(pool->CountInstances(), 0);
    pool->Release(fresh);  // a dying instance is not pooled
    pool->ReleaseAllInstances();
    EXPECT_EQ(pool->PooledCount(), 0);
    Frames(1);
    auto* next = pool->Get<MeshRenderer>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(pool->CountInstances(), 1);
}

TEST_F(ComponentPoolFactoryTest, ATemplateWithoutTheComponentGivesNoneAndLeavesNothingBehind) {
    EngineTest::LogCapture log;
    auto* pool = MakePool(0);
    pool->SetPrefab(BareTemplate("Plain"));
    // The instance is built before its component is found missing, so the failed request must also
    // leave both counters at 0.
    EXPECT_EQ(pool->Get<MeshRenderer>(), nullptr);
    EXPECT_TRUE(log.Contains("lacks the requested component"));
    EXPECT_EQ(pool->CountInstances(), 0);
    EXPECT_EQ(pool->PooledCount(), 0);
    // Gives a deferred destruction the frame it needs before the search by name.
    Frames(1);
    EXPECT_EQ(GameObject::Find("Plain(Clone)"), nullptr);
    EXPECT_EQ(GameObject::Find("Plain"), nullptr);

    pool->SetPrefab(nullptr);
    EXPECT_EQ(pool->Get<MeshRenderer>(), nullptr);
    EXPECT_TRUE(log.Contains("no template"));
}

TEST_F(ComponentPoolFactoryTest, WithoutStorageReleasedInstancesStayUnderContentAndAreNotMoved) {
    auto* pool = MakePool(0, /*withStorage=*/false);
    auto* a = pool->Get<MeshRenderer>();
    pool->Release(a);
    // With no storage to move to, being inactive is the only visible difference between a waiting
    // instance and one in use.
    EXPECT_EQ(a->transform()->parent(), content->transform());
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(pool->Get<MeshRenderer>(), a);
    EXPECT_TRUE(a->gameObject()->activeSelf());
}

TEST_F(ComponentPoolFactoryTest, DisposeDestroysEverythingItMade) {
    auto* pool = MakePool(3);
    auto* inUse = pool->Get<MeshRenderer>();
    // The handle can still be asked whether the object lives after it is destroyed, which the raw
    // pointer cannot.
    Platform::Handle<GameObject> watched(inUse->gameObject());
    pool->Dispose();
    // The counters fall to 0 at once, while the objects themselves may need the following frame to
    // go.
    EXPECT_EQ(pool->CountInstances(), 0);
    EXPECT_EQ(pool->PooledCount(), 0);
    Frames(1);
    EXPECT_FALSE(watched.IsAlive());
    EXPECT_EQ(storage->transform()->childCount(), 0);
    EXPECT_EQ(content->transform()->childCount(), 0);
}

TEST_F(ComponentPoolFactoryTest, PutInstancesToPoolKeepsThemAsTheyAreUntilHidden) {
    auto* pool = MakePool(1);
    auto* a = pool->Get<MeshRenderer>();  // the one made ahead
    auto* b = pool->Get<MeshRenderer>();
    // Only the bookkeeping changes: both instances count as waiting but stay active and under the
    // content. Hiding them is a separate call.
    pool->PutInstancesToPool();
    EXPECT_EQ(pool->CountInstances(), 0);
    EXPECT_EQ(pool->PooledCount(), 2);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->transform()->parent(), content->transform());

    pool->HideUnusedInstances();
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(b->gameObject()->activeSelf());
    // The instance taken first is also first in the queue, so it comes back before the other one.
    EXPECT_EQ(pool->Get<MeshRenderer>(), a);  // waiting order kept
}
