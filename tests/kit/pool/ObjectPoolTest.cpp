/*
 * Checks that the single and multi pools reuse instances and never give one out to two users. An
 * instance returns to its pool by being deactivated, with no separate call, so the tests drive
 * returns through SetActive. The two pools differ in order: the single one hands out the latest
 * return first, the multi one the earliest. Both must also cope with instances that are destroyed,
 * moved to another parent or toggled by other code.
 */
#include <gtest/gtest.h>

#include "kit/pool/BriskoMultiObjectPool.h"
#include "kit/pool/BriskoObjectPool.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "tests/platform/engine/EngineTestSupport.h"

using namespace Brisko::Utils;
using Platform::GameObject;

namespace {
// Builds a one-object template carrying a single component of the given type. The x position lets
// a test see whether an instance keeps the placement of its template.
std::shared_ptr<const Platform::Template> ItemTemplate(const char* name, const char* item, float x = 0) {
    return Platform::Template::FromJson(
        {{"root", {{"name", name}, {"position", {x, 0, 0}}, {"components", {{{"type", item}}}}}}}, name);
}

class PoolTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        container = GameObject::Create("container");
        single = container->AddComponent<BriskoObjectPool>();
        single->SetContainer(container->transform());
        single->SetPrefab(ItemTemplate("Coin", "BriskoObjectPoolItem"));
        multi = container->AddComponent<BriskoMultiObjectPool>();
        multi->SetContainer(container->transform());
        // The list gives the indexes 0 to 2 and the map adds 10000 as an explicit one. PrefabCount
        // reports 3, so it covers the list and not the map.
        multi->SetPrefabs(
            {ItemTemplate("M0", "BriskoMultiObjectPoolItem"), ItemTemplate("M1", "BriskoMultiObjectPoolItem"),
             ItemTemplate("M2", "BriskoMultiObjectPoolItem", 5)},
            {{10000, ItemTemplate("Defined", "BriskoMultiObjectPoolItem")}});
    }
    GameObject* container = nullptr;
    BriskoObjectPool* single = nullptr;
    BriskoMultiObjectPool* multi = nullptr;
};
}  // namespace

TEST_F(PoolTest, SinglePoolReusesTheLastReturnedFirst) {
    auto* a = single->Get();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    // This deactivation is the return to the pool; the next Get must give the same object back, so
    // the created count stays at 1.
    a->gameObject()->SetActive(false);
    EXPECT_EQ(single->Get(), a);
    EXPECT_EQ(single->CreatedCount(), 1u);

    auto* b = single->Get();
    auto* c = single->Get();
    // Returned in the order a, b, c, so the single pool works as a stack and gives c, b, a.
    for (auto* item : {a, b, c}) item->gameObject()->SetActive(false);
    EXPECT_EQ(single->Get(), c);
    EXPECT_EQ(single->Get(), b);
    EXPECT_EQ(single->Get(), a);
}

TEST_F(PoolTest, MultiPoolReusesTheEarliestReturnedFirstAndKeepsTemplatePlacement) {
    auto* a = multi->Get(2);
    auto* b = multi->Get(2);
    auto* c = multi->Get(2);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->Idx(), 2);
    EXPECT_FLOAT_EQ(a->transform()->localPosition().x, 5.0f);
    // The same return order as in the single pool test, but here the pool works as a queue and
    // gives a, b, c.
    for (auto* item : {a, b, c}) item->gameObject()->SetActive(false);
    EXPECT_EQ(multi->Get(2), a);
    EXPECT_EQ(multi->Get(2), b);
    EXPECT_EQ(multi->Get(2), c);
    EXPECT_EQ(multi->PrefabCount(), 3);
}

TEST_F(PoolTest, MultiPoolServesOnlyRegisteredIndexes) {
    // 5 lies past the list and is not a key of the map, and -1 is in neither. Both give null, so
    // callers must check the result.
    EXPECT_EQ(multi->Get(5), nullptr);
    EXPECT_EQ(multi->Get(-1), nullptr);
    auto* d = multi->Get(10000);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->gameObject()->name(), "Defined(Clone)");

    // Pools that were never given a prefab also answer with null.
    auto* empty = GameObject::Create("empty")->AddComponent<BriskoMultiObjectPool>();
    EXPECT_EQ(empty->Get(0), nullptr);
    auto* noTemplate = GameObject::Create("none")->AddComponent<BriskoObjectPool>();
    EXPECT_EQ(noTemplate->Get(), nullptr);
}

TEST_F(PoolTest, RemoveAllReturnsEveryActiveInstanceUnderTheContainer) {
    auto* elsewhere = GameObject::Create("elsewhere");
    auto* a = single->Get();
    auto* b = single->Get();
    auto* m = multi->Get(0);
    // Moves two instances away from the container, so the parent check below proves that RemoveAll
    // brings them back and does not merely hide them.
    a->transform()->SetParent(elsewhere->transform());
    m->transform()->SetParent(elsewhere->transform());
    single->RemoveAll();
    multi->RemoveAll();
    for (auto* t : {a->transform(), b->transform(), m->transform()}) {
        EXPECT_EQ(t->parent(), container->transform());
        EXPECT_FALSE(t->gameObject()->activeSelf());
    }
    EXPECT_EQ(single->InactiveCount(), 2u);
    single->RemoveAll();  // all inactive already: nothing changes
    EXPECT_EQ(single->InactiveCount(), 2u);
    EXPECT_EQ(multi->InactiveCount(0), 1u);
}

TEST_F(PoolTest, ADestroyedInstanceIsNeverHandedOutAgain) {
    auto* a = single->Get();
    a->gameObject()->SetActive(false);
    Platform::Object::Destroy(a->gameObject());
    // Lets a frame pass so that the destruction takes effect while the pool still has the instance
    // on record.
    Frames(1);
    auto* fresh = single->Get();
    ASSERT_NE(fresh, nullptr);
    // Looks at the state of the new instance and does not compare it with a, since a new object
    // may be given the address of a freed one.
    EXPECT_TRUE(fresh->gameObject()->activeSelf());
    EXPECT_FALSE(fresh->gameObject()->IsDestroying());

    // Destroyed while handed out: its deactivation on the way out does not pool it.
    auto* m = multi->Get(1);
    Platform::Object::Destroy(m->gameObject());
    Frames(1);
    EXPECT_EQ(multi->InactiveCount(1), 0u);
    auto* m2 = multi->Get(1);
    ASSERT_NE(m2, nullptr);
    EXPECT_FALSE(m2->IsDestroying());
}

TEST_F(PoolTest, AnInstanceReturnedTwiceIsHandedOutOnce) {
    auto* a = single->Get();
    a->gameObject()->SetActive(false);
    // Someone else shows and hides it again without taking it from the pool.
    a->gameObject()->SetActive(true);
    a->gameObject()->SetActive(false);
    // Two deactivations must leave one entry. With two, both calls below would return a, and two
    // users would share one object.
    EXPECT_EQ(single->InactiveCount(), 1u);
    auto* first = single->Get();
    auto* second = single->Get();
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a);

    auto* m = multi->Get(0);
    m->gameObject()->SetActive(false);
    m->gameObject()->SetActive(true);  // reactivated by hand while pooled: in use, not handed out
    EXPECT_NE(multi->Get(0), m);
}
