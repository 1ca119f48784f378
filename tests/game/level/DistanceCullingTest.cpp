// Culling as the player sees it: the camera follows a moving player and the far objects go and
// come back, in each of the three modes, with the manager's bounds and its one-per-scene rule.
#include <gtest/gtest.h>

#include "game/level/places/world/DistanceCullable.h"
#include "game/level/places/world/DistanceCullingConfig.h"
#include "game/level/places/world/DistanceCullingManager.h"
#include "game/level/places/world/RemoteConfigShader.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tests/platform/engine/EngineTestSupport.h"

using namespace Game::Level;

namespace {

// Runs distance culling the way a scene would, with a camera, one manager and decor boxes that are
// hidden or shown as frames pass. SetUp creates the camera and the manager and links them. Make
// then builds boxes that join the manager's list when they are enabled, so the manager has to
// exist before them. Tests move the camera and step enough frames for the periodic check, or call
// ForceUpdate to skip the wait, and then read the result from the boxes and from the manager's
// counts.
class DistanceCullingTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* camGo = Platform::GameObject::Create("Camera");
        camera = camGo->AddComponent<Platform::Camera>();
        auto* mgrGo = Platform::GameObject::Create("Culling");
        manager = mgrGo->AddComponent<DistanceCullingManager>();
        manager->SetCamera(camera);
    }
    // A box at (x, 0, 0) with a child box and a collider, culled in the given mode.
    DistanceCullable* Make(float x, CullMode mode) {
        auto* go = Platform::GameObject::Create("Decor");
        go->transform()->SetPosition({x, 0, 0});
        go->AddComponent<Platform::MeshRenderer>();
        go->AddComponent<Platform::BoxCollider>();
        auto* child = Platform::GameObject::Create("Leg", go->transform());
        child->AddComponent<Platform::MeshRenderer>();
        // The mode is set before the object wakes, as a template would.
        go->SetActive(false);
        auto* c = go->AddComponent<DistanceCullable>();
        c->SetMode(mode);
        // The mode also decides what the component collects: with DisableRenderer its collider
        // list stays empty, with DisableRendererAndCollider it holds the box's collider.
        go->SetActive(true);
        return c;
    }
    void MoveCamera(float x) { camera->transform()->SetPosition({x, 0, 0}); }
    // Enough frames for one check at the default half-second interval.
    void Check() { Frames(40); }

    Platform::Camera* camera = nullptr;
    // Owned by its game object, not by the fixture. A test that destroys that object has to go on
    // with a pointer of its own.
    DistanceCullingManager* manager = nullptr;
};

TEST_F(DistanceCullingTest, FarObjectsGoAndComeBackAsThePlayerWalksInEachMode) {
    Frames(1);
    DistanceCullable* obj = Make(100, CullMode::DisableObject);
    DistanceCullable* rend = Make(100, CullMode::DisableRenderer);
    DistanceCullable* both = Make(100, CullMode::DisableRendererAndCollider);
    Frames(1);
    // One frame after Make is enough for all three to be listed; no distance check is needed for
    // that.
    ASSERT_EQ(manager->Cullables().size(), 3u);
    EXPECT_EQ(rend->Renderers().size(), 2u) << "the child's renderer is found too";
    EXPECT_EQ(both->Colliders().size(), 1u);
    EXPECT_TRUE(rend->Colliders().empty()) << "colliders are collected only in the collider mode";

    // The boxes stand at x = 100, so from x = 0 they are twice the default cull distance of 50
    // away.
    MoveCamera(0);
    Check();
    EXPECT_EQ(manager->CulledCount(), 3);
    EXPECT_FALSE(obj->gameObject()->activeSelf());
    EXPECT_TRUE(obj->IsRegistered()) << "a culled object stays listed while switched off";
    EXPECT_TRUE(rend->gameObject()->activeSelf());
    for (auto& r : rend->Renderers()) EXPECT_FALSE(r->enabled());
    // DisableRenderer hides the box but leaves its collider working, so something unseen can still
    // be bumped into; only the collider mode turns that off.
    EXPECT_TRUE(rend->gameObject()->GetComponent<Platform::BoxCollider>()->enabled());
    for (auto& r : both->Renderers()) EXPECT_FALSE(r->enabled());
    EXPECT_FALSE(both->Colliders()[0]->enabled());

    // The player walks towards them: the camera follows.
    for (float x = 0; x <= 60; x += 10) {
        // The gap shrinks from 100 to 40 in steps of 10. At x = 50 it is exactly 50, which already
        // counts as visible, and the last step leaves a clear margin. The DisableObject box can
        // only return because the manager still lists it while it is inactive.
        MoveCamera(x);
        Check();
    }
    EXPECT_EQ(manager->ActiveCount(), 3);
    EXPECT_TRUE(obj->gameObject()->activeSelf());
    EXPECT_TRUE(obj->IsVisible());
    for (auto& r : rend->Renderers()) EXPECT_TRUE(r->enabled());
    EXPECT_TRUE(both->Colliders()[0]->enabled());

    // And away again.
    MoveCamera(-20);
    Check();
    // From x = -20 the gap is 120, so all three modes must cull a second time after having been
    // restored.
    EXPECT_EQ(manager->CulledCount(), 3);
}

TEST_F(DistanceCullingTest, TheEdgeAndTheBounds) {
    Frames(1);
    DistanceCullable* atEdge = Make(50, CullMode::DisableRenderer);
    DistanceCullable* past = Make(50.01f, CullMode::DisableRenderer);
    Frames(1);
    // Checks at once instead of waiting out the interval, so the two boxes are judged with the
    // camera still at its starting point.
    manager->ForceUpdate();
    EXPECT_TRUE(atEdge->IsVisible()) << "exactly at the cull distance stays visible";
    EXPECT_FALSE(past->IsVisible());

    // Values below the minimum are raised, not refused: a distance of 5 becomes 10, and an
    // interval of 0.05 becomes 0.1.
    manager->SetCullDistance(5);
    EXPECT_FLOAT_EQ(manager->CullDistance(), 10);
    manager->SetUpdateInterval(0.05f);
    EXPECT_FLOAT_EQ(manager->UpdateInterval(), 0.1f);

    DistanceCullingConfig config;
    struct Case {
        int level;
        float distance, interval;
    };
    // Levels 0 to 2 have their own presets. The out-of-range levels 5 and -1 both end up with the
    // values of level 2, the farthest distance and the slowest check.
    for (Case c :
         {Case{0, 30, 0.3f}, Case{1, 50, 0.5f}, Case{2, 80, 0.7f}, Case{5, 80, 0.7f}, Case{-1, 80, 0.7f}}) {
        config.ApplyQualityPreset(manager, c.level);
        EXPECT_FLOAT_EQ(manager->CullDistance(), c.distance) << c.level;
        EXPECT_FLOAT_EQ(manager->UpdateInterval(), c.interval) << c.level;
    }
    config.DefaultCullDistance = 3;
    config.UpdateInterval = 0;
    // The config's own fields pass through the same limits as the setters, so 3 and 0 arrive as 10
    // and 0.1.
    config.ApplyToManager(manager);
    EXPECT_FLOAT_EQ(manager->CullDistance(), 10);
    EXPECT_FLOAT_EQ(manager->UpdateInterval(), 0.1f);
    config.ApplyToManager(nullptr);  // nothing to do, no crash
}

TEST_F(DistanceCullingTest, TheIntervalSpacesTheChecks) {
    Frames(1);
    DistanceCullable* c = Make(100, CullMode::DisableRenderer);
    Frames(1);
    manager->SetUpdateInterval(1.0f);
    Frames(30);  // half a second
    EXPECT_TRUE(c->IsVisible()) << "no check before the interval";
    // Thirty frames are half a second, so these 35 bring the total to about 1.08 seconds, just
    // past the one-second interval.
    Frames(35);
    EXPECT_FALSE(c->IsVisible());
}

TEST_F(DistanceCullingTest, ASecondManagerGoesAndDestroyedCullablesLeaveTheList) {
    auto* second = Platform::GameObject::Create("Culling2")->AddComponent<DistanceCullingManager>();
    EXPECT_EQ(DistanceCullingManager::Instance(), manager);
    // The handle turns false once its object is destroyed, which a raw pointer could not show.
    Platform::Handle<DistanceCullingManager> h(second);
    Frames(1);
    EXPECT_FALSE(h) << "the second manager destroyed its own object";

    DistanceCullable* gone = Make(1, CullMode::DisableRenderer);
    DistanceCullable* kept = Make(2, CullMode::DisableRenderer);
    Frames(1);
    ASSERT_EQ(manager->Cullables().size(), 2u);
    Platform::Object::Destroy(gone->gameObject());
    // Destroy takes effect with the frame, so the list is read only after one has passed.
    Frames(1);
    EXPECT_EQ(manager->Cullables().size(), 1u);
    EXPECT_EQ(manager->Cullables()[0].Get(), kept);

    // Switched off by the game (not by culling): it leaves the list, and comes back when on again.
    kept->gameObject()->SetActive(false);
    // Unlike the destroyed box, a box switched off by the game leaves the list at once, with no
    // frame in between. Culling in DisableObject mode also deactivates the object, yet must keep
    // it listed or it could never be shown again.
    EXPECT_TRUE(manager->Cullables().empty());
    kept->gameObject()->SetActive(true);
    EXPECT_EQ(manager->Cullables().size(), 1u);

    // Hides everything whatever the distance: this box is only 2 units from the camera.
    manager->SetAllVisible(false);
    EXPECT_FALSE(kept->IsVisible());
}

TEST_F(DistanceCullingTest, ACullableBeforeTheManagerWaitsForItsNextEnable) {
    Platform::Object::Destroy(manager->gameObject());
    // The old manager has to be really gone before the box is made, otherwise the box would find
    // it and register there.
    Frames(1);
    ASSERT_EQ(DistanceCullingManager::Instance(), nullptr);
    DistanceCullable* early = Make(100, CullMode::DisableRenderer);
    Frames(1);
    auto* late = Platform::GameObject::Create("Culling")->AddComponent<DistanceCullingManager>();
    late->SetCamera(camera);
    Frames(1);
    // A new manager does not search the scene for boxes that are already enabled. Joining the list
    // is the box's own step, taken when it is enabled, hence the off and on below.
    EXPECT_TRUE(late->Cullables().empty());
    early->gameObject()->SetActive(false);
    early->gameObject()->SetActive(true);
    EXPECT_EQ(late->Cullables().size(), 1u);
}

TEST_F(DistanceCullingTest, TheOutlineIsSwitchedOnAtStartOnEveryRendererOfItsMaterials) {
    auto* holder = Platform::GameObject::Create("Materials");
    auto* outlined = holder->AddComponent<Platform::Material>();
    auto* plain = holder->AddComponent<Platform::Material>();
    auto renderer = [](const char* name, Platform::Material* material) {
        auto* r = Platform::GameObject::Create(name)->AddComponent<Platform::MeshRenderer>();
        r->SetSharedMaterial(material);
        return r;
    };
    auto* a = renderer("A", outlined);
    auto* b = renderer("B", outlined);
    auto* other = renderer("Other", plain);
    auto* shader = Platform::GameObject::Create("Shader")->AddComponent<RemoteConfigShader>();
    // Only the materials are listed here, never the renderers; A and B must be reached through the
    // material they share.
    shader->mats.emplace_back(outlined);
    shader->mats.emplace_back(nullptr);  // an empty slot is skipped
    EXPECT_FLOAT_EQ(a->GetFloat("_UseOutline"), 0) << "nothing before the scene starts";
    Frames(1);
    for (auto* r : {a, b}) {
        EXPECT_FLOAT_EQ(r->GetFloat("_UseOutline"), 1);
        EXPECT_FLOAT_EQ(r->GetFloat("_OutlineWidth"), 3);
    }
    EXPECT_FLOAT_EQ(other->GetFloat("_UseOutline"), 0) << "a material not listed keeps its look";
    // Written on one renderer only, so B reads 1 while A, with the same material, still reads 3.
    b->SetFloat("_OutlineWidth", 1);
    EXPECT_FLOAT_EQ(b->GetFloat("_OutlineWidth"), 1) << "a renderer's own value wins over its material's";
    EXPECT_FLOAT_EQ(a->GetFloat("_OutlineWidth"), 3);
}

}  // namespace
