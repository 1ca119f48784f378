/*
 * Drives game objects through creation, activation, copying and destruction, and checks which
 * callbacks arrive, in what order and in which frame. Recorder components append "label.Callback"
 * to one shared list, which the fixture empties before each test; tests also clear it midway to
 * isolate the next step. Frames(n) advances the engine, which is when Start, Update and deferred
 * destruction happen, while Awake, OnEnable and OnDisable arrive inside the call that causes them.
 * The remaining tests cover hierarchy searches, exceptions in Update and re-parenting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Time.h"
#include "tests/platform/engine/EngineTestSupport.h"

using namespace Platform;

namespace {
// Shared by all Recorders, so the order of entries also shows the order between objects.
std::vector<std::string> g_calls;

class Recorder : public MonoBehaviour {
public:
    std::string label = "r";
    int updates = 0;
    // Only label is visited, and Instantiate carries it to the copy; updates stays a plain counter
    // of the instance.
    void VisitFields(FieldVisitor& v) override { v.Field("label", label); }
    void Awake() override { g_calls.push_back(label + ".Awake"); }
    void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
    void Start() override { g_calls.push_back(label + ".Start"); }
    void Update() override { ++updates; }
    void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
};

class Marker : public MonoBehaviour {};

class Thrower : public MonoBehaviour {
public:
    void Update() override { throw std::runtime_error("boom in update"); }
};

class ObjectLifecycle : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_calls.clear();
        ComponentRegistry::Register<Recorder>();
    }
};
}  // namespace

TEST_F(ObjectLifecycle, HandlesReadEmptyOnlyOnceTheDeferredDestroyHasRun) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    Handle<GameObject> hgo(go);
    Handle<Recorder> hr(r);
    Object::Destroy(go);
    EXPECT_TRUE(hgo) << "destroy waits for the end of the frame";
    EXPECT_TRUE(go->IsDestroying());
    Frames(1);
    EXPECT_FALSE(hgo);
    EXPECT_FALSE(hr);
    EXPECT_EQ(hr.Get(), nullptr);
    // No "r.Start" appears: the object was marked for destruction before its first frame, so it
    // went from enabled straight to disabled and destroyed.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("A"), nullptr);
}

TEST_F(ObjectLifecycle, DestroyingAParentTakesItsChildrenAndDelayedDestroyWaits) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->transform());
    Handle<GameObject> hc(child);
    GameObject* later = GameObject::Create("Later");
    Handle<GameObject> hl(later);
    // At 60 frames a second the first 20 frames reach about 0.33 s, short of the 0.5 s delay, and
    // the next 20 reach about 0.67 s, past it.
    Object::Destroy(later, 0.5f);
    Object::DestroyImmediate(parent);
    // No frame has run yet, so the child went inside the DestroyImmediate call itself.
    EXPECT_FALSE(hc);
    Frames(20);  // 1/3 s
    EXPECT_TRUE(hl);
    Frames(20);
    EXPECT_FALSE(hl);
}

TEST_F(ObjectLifecycle, InstantiateRunsAwakeAndEnableInsideTheCallOnlyForActiveCopies) {
    GameObject* original = GameObject::Create("Orig");
    // Deactivated before the component is added, so Awake is held back and the label set below is
    // in place when it finally runs.
    original->SetActive(false);
    auto* rec = original->AddComponent<Recorder>();
    rec->label = "copy";
    EXPECT_TRUE(g_calls.empty()) << "an inactive object is not woken";

    GameObject* inactiveCopy = Object::Instantiate(original);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(inactiveCopy->name(), "Orig(Clone)");
    EXPECT_EQ(inactiveCopy->GetComponent<Recorder>()->label, "copy") << "fields are copied";

    original->SetActive(true);  // wakes the original
    // Drops the original's own Awake and OnEnable, leaving only what the second Instantiate
    // causes.
    g_calls.clear();
    GameObject* activeCopy = Object::Instantiate(original);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"copy.Awake", "copy.OnEnable"}));
    g_calls.clear();
    Frames(1);
    // Start waits for the frame, and both active objects carry the label "copy", hence two equal
    // entries. The inactive copy adds none.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"copy.Start", "copy.Start"}))
        << "the original and the active copy";
    // Start and the first Update fall in the same frame.
    EXPECT_EQ(activeCopy->GetComponent<Recorder>()->updates, 1);
    EXPECT_EQ(inactiveCopy->GetComponent<Recorder>()->updates, 0);
}

TEST_F(ObjectLifecycle, SetActiveDeliversEnableAndDisableThroughTheHierarchy) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->transform());
    root->AddComponent<Recorder>()->label = "root";
    auto* c = child->AddComponent<Recorder>();
    c->label = "child";
    // AddComponent woke both recorders under the default label "r"; those entries are not part of
    // this test.
    g_calls.clear();

    root->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    // The parent is told before its child, and the child's own active flag stays set although it
    // is inactive in the hierarchy.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"root.OnDisable", "child.OnDisable"}));
    g_calls.clear();
    // The child is already inactive through its parent, so this changes only its own flag and
    // sends no second OnDisable.
    child->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"root.OnEnable"})) << "the child stays inactive by itself";
    g_calls.clear();
    c->SetEnabled(false);
    child->SetActive(true);
    EXPECT_TRUE(g_calls.empty()) << "a disabled behaviour gets no OnEnable";
    // OnEnable needs both the behaviour enabled and the object active in the hierarchy; this call
    // supplies the last missing condition.
    c->SetEnabled(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child.OnEnable"}));
}

TEST_F(ObjectLifecycle, ComponentsInChildrenComeInHierarchyOrderAndHonourIncludeInactive) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a->transform());
    GameObject* b1 = GameObject::Create("b1", b->transform());
    GameObject* c = GameObject::Create("c", a->transform());
    // Added in an order unlike the hierarchy, so the results below can't come from the order of
    // attachment.
    for (GameObject* go : {c, b1, a, b}) go->AddComponent<Marker>();
    c->SetActive(false);
    auto names = [](const std::vector<Marker*>& v) {
        std::string s;
        for (auto* m : v) s += m->name() + " ";
        return s;
    };
    // Depth first, parent before children and siblings by index: b1 follows b, before c would
    // come. c is inactive and left out.
    EXPECT_EQ(names(a->GetComponentsInChildren<Marker>()), "a b b1 ");
    EXPECT_EQ(names(a->GetComponentsInChildren<Marker>(true)), "a b b1 c ");
    // The search begins at the object itself, not at its parent.
    EXPECT_EQ(b1->GetComponentInParent<Marker>()->name(), "b1");
    EXPECT_EQ(FindObjectOfType<Marker>()->name(), "a");
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 0);
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(names(a->GetComponentsInChildren<Marker>(true)), "a c b b1 ");
    EXPECT_EQ(a->transform()->Find("b/b1"), b1->transform());
}

TEST_F(ObjectLifecycle, AnExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    EngineTest::LogCapture log;
    GameObject::Create("bad")->AddComponent<Thrower>();
    auto* good = GameObject::Create("good")->AddComponent<Recorder>();
    Frames(3);
    // A throw in one behaviour's Update stops neither the other behaviour nor the frame counter,
    // in all three frames.
    EXPECT_EQ(good->updates, 3);
    EXPECT_TRUE(log.Contains("boom in update"));
    EXPECT_TRUE(log.Contains("Update"));
    EXPECT_EQ(Time::frameCount(), 3);
}

TEST_F(ObjectLifecycle, SetParentKeepsWorldPoseOrLocalPoseAndRefusesCycles) {
    EngineTest::LogCapture log;
    GameObject* p = GameObject::Create("p");
    p->transform()->SetPosition({10, 0, 0});
    p->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    p->transform()->SetLocalScale({2, 2, 2});
    GameObject* c = GameObject::Create("c");
    c->transform()->SetPosition({10, 0, 2});
    c->transform()->SetParent(p->transform(), true);
    EXPECT_TRUE(c->transform()->position() == Vector3(10, 0, 2));
    // The world offset from the parent is (0, 0, 2). Undoing the 90 degree yaw gives (-2, 0, 0),
    // and dividing by scale 2 gives (-1, 0, 0).
    EXPECT_TRUE(c->transform()->localPosition() == Vector3(-1, 0, 0)) << c->transform()->localPosition().x;
    EXPECT_TRUE(p->transform()->InverseTransformPoint(p->transform()->TransformPoint({1, 2, 3})) ==
                Vector3(1, 2, 3));

    GameObject* d = GameObject::Create("d");
    d->transform()->SetLocalPosition({1, 0, 0});
    d->transform()->SetParent(p->transform(), false);
    EXPECT_TRUE(d->transform()->localPosition() == Vector3(1, 0, 0));
    // With the local pose kept, (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and moved
    // by the parent's (10, 0, 0).
    EXPECT_TRUE(d->transform()->position() == Vector3(10, 0, -2));

    // c already hangs under p, so this would close a loop; the call logs it and leaves p a root.
    p->transform()->SetParent(c->transform());
    EXPECT_EQ(p->transform()->parent(), nullptr);
    EXPECT_TRUE(log.Contains("descendant"));
}
