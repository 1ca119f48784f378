/*
 * Holds ComponentCast to the answers of dynamic_cast for base classes, concrete classes,
 * interfaces and unrelated types. One object carries a mix of components, and a template compares
 * both casts on all of them for one target type at a time. The same components then serve to check
 * lookups by interface, including after one is removed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "tests/platform/engine/EngineTestSupport.h"

using namespace Platform;

namespace {
// An interface after the component base, so that its part sits away from the object's start.
class IPoked {
public:
    virtual ~IPoked() = default;
    virtual int Poke() = 0;
    int padding[3] = {};
};
class IOther {
public:
    virtual ~IOther() = default;
};
class Plain : public MonoBehaviour {};
class Poked : public MonoBehaviour, public IPoked {
public:
    int Poke() override { return 1; }
};
class MorePoked : public Poked, public IOther {
public:
    int Poke() override { return 2; }
};

class ComponentCastTest : public EngineTest::EngineFixture {};

// T is the target type. Pointers are compared, not just success, so a cast to an interface must
// also land on the right part of the object.
template <class T>
void ExpectSameAsDynamicCast(const std::vector<Component*>& all) {
    for (int round = 0; round < 2; ++round)  // the second answer comes from what the first kept
        for (Component* c : all) {
            EXPECT_EQ(ComponentCast<T>(c), dynamic_cast<T*>(c)) << c->TypeName() << " round " << round;
            const Component* k = c;
            EXPECT_EQ(ComponentCast<const T>(k), dynamic_cast<const T*>(k));
        }
}
}  // namespace

TEST_F(ComponentCastTest, AnswersWhatDynamicCastAnswersForBasesInterfacesAndStrangers) {
    GameObject* go = GameObject::Create("Holder");
    // The order matters below: a Poked comes before the MorePoked, so the first IPoked found
    // answers 1.
    std::vector<Component*> all{go->transform(), go->AddComponent<Plain>(), go->AddComponent<Poked>(),
                                go->AddComponent<MorePoked>(), go->AddComponent<Poked>()};
    ExpectSameAsDynamicCast<Component>(all);
    ExpectSameAsDynamicCast<Transform>(all);
    ExpectSameAsDynamicCast<Behaviour>(all);
    ExpectSameAsDynamicCast<Plain>(all);
    ExpectSameAsDynamicCast<Poked>(all);
    ExpectSameAsDynamicCast<MorePoked>(all);
    ExpectSameAsDynamicCast<IPoked>(all);
    ExpectSameAsDynamicCast<IOther>(all);
    EXPECT_EQ(ComponentCast<IPoked>(static_cast<Component*>(nullptr)), nullptr);

    // Lookups by an interface find the first component that has it, and call through it.
    ASSERT_NE(go->GetComponent<IPoked>(), nullptr);
    EXPECT_EQ(go->GetComponent<IPoked>()->Poke(), 1);
    // Two Poked and one MorePoked, which has the interface through its base.
    EXPECT_EQ(go->GetComponents<IPoked>().size(), 3u);
    EXPECT_EQ(go->GetComponent<IOther>(), static_cast<IOther*>(go->GetComponent<MorePoked>()));
    // With the first Poked gone, the MorePoked comes before the remaining Poked, so the lookup now
    // answers 2.
    Object::DestroyImmediate(go->GetComponents<Poked>().front());
    EXPECT_EQ(go->GetComponent<IPoked>()->Poke(), 2);
}
