// The engine keeps each object's active-in-hierarchy flag and the list of behaviours to update
// instead of working them out every frame: these tests hold the kept answers to the walked ones
// and the update order to the order behaviours woke in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "tests/platform/engine/EngineTestSupport.h"

using namespace Platform;

namespace {
// Holds the labels of all Counter updates in the order they ran. SetUp clears it, and tests clear
// it again just before the frames they measure.
std::vector<std::string> g_updates;

class Counter : public MonoBehaviour {
public:
    // Make sets this after AddComponent returns, so code that runs while the component is being
    // added still sees an empty label.
    std::string label;
    int updates = 0;
    // Runs after the label is recorded, so whatever it switches or destroys cannot remove this
    // behaviour's own entry from the trace.
    std::function<void()> onUpdate;
    void Update() override {
        ++updates;
        g_updates.push_back(label);
        if (onUpdate) onUpdate();
    }
};

// Climbs from the object's own transform to its root and stops at the first one switched off. It
// reads activeSelf and never activeInHierarchy, so it gives an answer independent of the kept flag
// it is compared with.
bool WalkedActive(const GameObject* go) {
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (!t->gameObject()->activeSelf()) return false;
    return true;
}

class ActiveState : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_updates.clear();
    }
    Counter* Make(const std::string& label, Transform* parent = nullptr) {
        auto* c = GameObject::Create(label, parent)->AddComponent<Counter>();
        c->label = label;
        return c;
    }
};
}  // namespace

// Random switches, moves, copies and removals: after each, every object's kept flag is the walked
// one, and one frame updates exactly the behaviours that are enabled on active objects.
TEST_F(ActiveState, KeptFlagsMatchTheHierarchyAfterEveryKindOfChange) {
    // The fixed seed repeats the same picks and changes on each run, so a step number in a failure
    // message can be reached again.
    Random::InitState(11);
    // Handles rather than raw pointers, because steps below destroy objects while their entries
    // stay in these lists. Get() then yields null and the entry is passed over.
    std::vector<Handle<GameObject>> objects;
    std::vector<Handle<Counter>> counters;
    // Gives up after eight draws that hit destroyed objects and returns null. A null first pick
    // skips the whole step, checks included; a null second pick means no move in case 2 and a copy
    // without a parent in case 5.
    auto pick = [&]() -> GameObject* {
        for (int tries = 0; tries < 8; ++tries)
            if (GameObject* go = objects[Random::Range(0, static_cast<int>(objects.size()))].Get()) return go;
        return nullptr;
    };
    for (int i = 0; i < 6; ++i) {
        Counter* c = Make("seed" + std::to_string(i));
        objects.emplace_back(c->gameObject());
        counters.emplace_back(c);
    }
    for (int step = 0; step < 400; ++step) {
        GameObject* a = pick();
        GameObject* b = pick();
        if (!a) continue;
        // Two of the seven cases toggle the active switch, so that change comes up about twice as
        // often as the others.
        switch (Random::Range(0, 7)) {
            case 0:
            case 1:
                a->SetActive(!a->activeSelf());
                break;
            case 2:
                // Putting an object under its own descendant would close a loop in the hierarchy,
                // and WalkedActive would never reach a root.
                if (b && !b->transform()->IsChildOf(a->transform()))
                    a->transform()->SetParent(b->transform());
                break;
            case 3:
                a->transform()->SetParent(nullptr);
                break;
            case 4: {
                Counter* c = Make("made" + std::to_string(step), a->transform());
                objects.emplace_back(c->gameObject());
                counters.emplace_back(c);
                break;
            }
            case 5: {
                // Copying a subtree can multiply the population quickly, so it stops once 120
                // handles are exceeded or the source holds more than six counters. Handles of
                // destroyed objects count towards the 120.
                if (objects.size() > 120 || a->GetComponentsInChildren<Counter>(true).size() > 6) break;
                GameObject* copy = Object::Instantiate(a, b ? b->transform() : nullptr);
                objects.emplace_back(copy);
                // The copy's root alone joins objects, but its counters all join the other list.
                // Copied children are therefore checked through their behaviours although pick
                // never returns them.
                for (Counter* c : copy->GetComponentsInChildren<Counter>(true)) counters.emplace_back(c);
                break;
            }
            case 6:
                if (Counter* c = a->GetComponent<Counter>()) c->SetEnabled(!c->enabled());
                break;
        }
        // First happens at step 36, then at 73 and 110, unless that step was skipped. The object
        // may have been changed just above, so removal is also tried straight after a switch or a
        // move.
        if (step % 37 == 36 && objects.size() > 8) Object::DestroyImmediate(a);
        // Checked before the frame runs: the flag has to be right as soon as a change returns, not
        // after the next update.
        for (auto& h : objects) {
            if (GameObject* go = h.Get()) {
                ASSERT_EQ(go->activeInHierarchy(), WalkedActive(go)) << go->name() << " at step " << step;
            }
        }
        // Lines up with counters by index. A dead handle gets a placeholder 0, which is never read
        // because the loop below skips it.
        std::vector<int> before;
        for (auto& h : counters) before.push_back(h ? h->updates : 0);
        Platform::Application::Step();
        for (size_t k = 0; k < counters.size(); ++k) {
            Counter* c = counters[k].Get();
            if (!c) continue;
            // Can be worked out after the frame because no counter here has an onUpdate, so the
            // updates themselves switch nothing.
            const bool running = c->enabled() && WalkedActive(c->gameObject());
            ASSERT_EQ(c->isActiveAndEnabled(), running) << c->label << " at step " << step;
            // Comparing the difference with exactly 1 or 0 catches a behaviour updated twice in a
            // frame as well as one that was missed.
            ASSERT_EQ(c->updates - before[k], running ? 1 : 0) << c->label << " at step " << step;
        }
    }
}

TEST_F(ActiveState, UpdatesGoInWakeOrderAcrossSwitchesAndChangesDuringThePass) {
    Counter* a = Make("a");
    Counter* b = Make("b");
    Counter* c = Make("c");
    Counter* d = Make("d");
    Frames(1);
    g_updates.clear();

    // Switched off and on again: its place is where it woke, not where it came back.
    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
    b->SetEnabled(false);
    b->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(g_updates, (std::vector<std::string>{"a", "b", "c", "d"}));

    // During a pass: one switched on after the current one runs in this pass, one before it waits
    // for the next, one switched off is skipped, and one that wakes now waits for the next pass.
    a->SetEnabled(false);
    d->SetEnabled(false);
    Counter* late = nullptr;
    b->onUpdate = [&] {
        a->SetEnabled(true);
        d->SetEnabled(true);
        c->gameObject()->SetActive(false);
        // The guard keeps a second run of this callback from making another object.
        if (!late) late = Make("late");
    };
    g_updates.clear();
    Frames(1);
    EXPECT_EQ(g_updates, (std::vector<std::string>{"b", "d"}));
    // Left in place, the callback would switch c off again in the next frame and c would be
    // missing from the expected list.
    b->onUpdate = nullptr;
    c->gameObject()->SetActive(true);
    g_updates.clear();
    Frames(1);
    EXPECT_EQ(g_updates, (std::vector<std::string>{"a", "b", "c", "d", "late"}));
}

TEST_F(ActiveState, ObjectsDestroyedDuringThePassAreSkippedAndLeaveTheListClean) {
    Counter* a = Make("a");
    Counter* b = Make("b");
    Counter* c = Make("c");
    Frames(1);
    a->onUpdate = [&] {
        Object::DestroyImmediate(b->gameObject());
        Object::Destroy(c->gameObject());
    };
    g_updates.clear();
    Frames(1);
    EXPECT_EQ(g_updates, (std::vector<std::string>{"a"}));
    // The callback uses b and c, whose objects are gone by now, so it must not run in the frames
    // below.
    a->onUpdate = nullptr;
    Make("d");
    g_updates.clear();
    // Two frames show that the order repeats and that nothing of b or c comes back in a later
    // pass.
    Frames(2);
    EXPECT_EQ(g_updates, (std::vector<std::string>{"a", "d", "a", "d"}));
}

TEST_F(ActiveState, ObjectsMadeUnderAnInactiveParentOrLoadedSwitchedOffStartInactive) {
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    Counter* under = Make("under", off->transform());
    EXPECT_FALSE(under->gameObject()->activeInHierarchy());
    auto t =
        Template::FromJson(nlohmann::json::parse(
                               R"({"root": {"name": "Root", "children": [{"name": "Hidden", "active": false,
                                                      "children": [{"name": "Leaf"}]}]}})"),
                           "hidden");
    ASSERT_TRUE(t);
    GameObject* root = Object::Instantiate(*t);
    GameObject* leaf = GameObject::Find("Root/Hidden/Leaf");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(leaf, nullptr) << "Find sees only active objects";
    // Goes through the transform because GameObject::Find does not return objects that are
    // inactive in the hierarchy.
    Transform* hidden = root->transform()->Find("Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->gameObject()->activeInHierarchy());
    EXPECT_FALSE(hidden->Find("Leaf")->gameObject()->activeInHierarchy());
    hidden->gameObject()->SetActive(true);
    EXPECT_TRUE(hidden->Find("Leaf")->gameObject()->activeInHierarchy());
    // Moves from the switched-off parent to an active one. Its own switch is never touched, so the
    // move alone has to refresh the flag and bring it into the update list.
    under->transform()->SetParent(root->transform());
    EXPECT_TRUE(under->isActiveAndEnabled());
    g_updates.clear();
    Frames(1);
    EXPECT_EQ(g_updates, (std::vector<std::string>{"under"}));
}
