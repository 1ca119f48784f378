// What a character shows: the animator records the state by name with its time, its layers and
// triggers, and the view poses the body's primitives per state, so every renderer shows it.
#include <gtest/gtest.h>

#include <functional>

#include "game/level/characters/guests/UnitStaffView.h"
#include "game/level/characters/guests/UnitView.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Game::Level::AnimationType;
using Game::Level::Unit::UnitView;

namespace {

class UnitPose : public EngineTest::EngineFixture {};
// Long enough for any change of pose to have eased in.
constexpr float kSettled = UnitView::kPoseBlendSeconds;

TEST_F(UnitPose, TheAnimatorRecordsStatesLayersAndTriggers) {
    auto* go = Platform::GameObject::Create("a");
    auto* anim = go->AddComponent<Platform::Animator>();
    anim->Play("Walk", 0, 0.25f);
    anim->Step(0.5f);
    EXPECT_EQ(anim->CurrentState(), "Walk");
    EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0.75f);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 0) << "an unused layer is silent";
    anim->SetLayerWeight(1, 3);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 1) << "weights are clamped to 0..1";
    anim->SetTrigger("Throw");
    anim->SetTrigger("Throw");
    EXPECT_TRUE(anim->ConsumeTrigger("Throw"));
    EXPECT_FALSE(anim->IsTriggerSet("Throw")) << "a trigger set twice is taken once";
}

TEST_F(UnitPose, WalkingBobsCarryingRaisesTheArmsAndSleepingLiesDown) {
    auto tmpl = Platform::Template::Load("Prefab/Guest");
    ASSERT_TRUE(tmpl);
    auto* go = Platform::Object::Instantiate(*tmpl);
    auto* view = go->GetComponent<UnitView>();
    ASSERT_TRUE(view && view->Animator());
    Platform::Transform* body = go->transform()->Find("Body");
    Platform::Transform* arm = body->Find("ArmL");
    ASSERT_TRUE(body && arm);
    const Platform::Vector3 rest = body->localPosition();

    view->Walk(0);
    // A walk starts at a random point of its cycle; from the cycle's start, a quarter step in is
    // the top of the bob.
    view->Animator()->Play(view->Animator()->CurrentState(), 0, 0);
    view->Animator()->Step(0.125f);
    view->Pose(kSettled);
    EXPECT_GT(body->localPosition().y, rest.y + 0.05f) << "the body bobs while walking";
    EXPECT_NE(arm->localEulerAngles().x, 0.0f) << "the arms swing";

    view->Walk(2);
    view->Pose(kSettled);
    EXPECT_GT(arm->localPosition().z, 0.2f) << "carrying holds the arms forward";

    view->Sleep();
    view->Pose(kSettled);
    EXPECT_EQ(view->Animator()->CurrentState(), "Sleep");
    EXPECT_NEAR(body->localEulerAngles().x, 90, 0.5f) << "asleep, the body lies down";

    view->Service(AnimationType::SitSauna);
    view->Pose(kSettled);
    EXPECT_LT(body->localPosition().y, rest.y - 0.2f) << "seated, the body sits down on the bench";
    view->SetLayerWeight(0);  // hands free of the stack carried before
    view->Clean();
    bool swept = false;
    for (int i = 0; i < 8; ++i) {
        view->Animator()->Step(0.05f);
        view->Pose(kSettled);
        const float raised = arm->localEulerAngles().x;  // angles read back in 0..360
        EXPECT_TRUE(raised > 270.0f && raised < 330.0f)
            << raised << ": cleaning, the hands hold the mop forward";
        swept = swept || arm->localEulerAngles().z > 1.0f;
    }
    EXPECT_TRUE(swept) << "and sweep side to side";

    view->PlayIdleAnimation();
    view->SetLayerWeight(0);
    view->Pose(kSettled);
    EXPECT_EQ(body->localPosition(), rest);
}

TEST_F(UnitPose, AChangeOfPoseEasesInInsteadOfSnapping) {
    auto tmpl = Platform::Template::Load("Prefab/Guest");
    ASSERT_TRUE(tmpl);
    auto* go = Platform::Object::Instantiate(*tmpl);
    auto* view = go->GetComponent<UnitView>();
    ASSERT_TRUE(view && view->Animator());
    Platform::Transform* body = go->transform()->Find("Body");
    Platform::Transform* arm = body->Find("ArmL");
    const Platform::Vector3 rest = body->localPosition();
    const Platform::Vector3 armRest = arm->localPosition();

    view->Idle(0);
    view->Pose(0);
    EXPECT_EQ(body->localPosition(), rest) << "the first pose shows at once";

    view->Sleep();
    view->Pose(0);
    EXPECT_EQ(body->localPosition(), rest) << "the frame the state changes, nothing has moved yet";
    view->Pose(UnitView::kPoseBlendSeconds / 2);
    const float halfway = body->localEulerAngles().x;
    EXPECT_GT(halfway, 20.0f);
    EXPECT_LT(halfway, 70.0f) << "halfway through, the body is on its way down";
    view->Pose(UnitView::kPoseBlendSeconds / 2);
    EXPECT_NEAR(body->localEulerAngles().x, 90, 0.5f) << "and lies down when the blend is over";

    // Picking up a stack mid-walk blends the arms forward; the walk's own swing goes on unblended
    // once they are there.
    view->Walk(0);
    view->Pose(kSettled);
    view->Walk(2);
    view->Pose(0.05f);
    EXPECT_GT(arm->localPosition().z, armRest.z);
    EXPECT_LT(arm->localPosition().z, armRest.z + 0.3f) << "the arms are on their way to the stack";
    view->Pose(kSettled);
    EXPECT_NEAR(arm->localPosition().z, armRest.z + 0.35f, 1e-4f);
    const Platform::Vector3 before = body->localPosition();
    view->Animator()->Step(0.125f);
    view->Pose(0.0f);
    EXPECT_NE(body->localPosition(), before) << "the same pose goes on moving with no blend in the way";

    // A body handed a new model takes its pose at once, like a figure back from the pool.
    view->SetModel(body, nullptr);
    view->Sleep();
    view->Pose(0);
    EXPECT_NEAR(body->localEulerAngles().x, 90, 0.5f);
}

}  // namespace

namespace {

using Game::Level::Unit::SkinName;
using Game::Level::Unit::UnitStaffView;

// Each operation plays its named state: some from the start, the rest from a random point of the
// cycle (so figures side by side do not move in step); some also set the carrying layer.
TEST_F(UnitPose, EachOperationPlaysItsStateFromItsStartTime) {
    auto* go = Platform::GameObject::Create("Figure");
    auto* anim = go->AddComponent<Platform::Animator>();
    auto* view = go->AddComponent<UnitView>();
    struct Case {
        const char* what;
        std::function<void()> play;
        const char* state;
        bool fromStart;
        int layer;  // -1: left as it was
    } cases[] = {
        {"PlayWalkAnimation", [&] { view->PlayWalkAnimation(); }, "Walk", false, -1},
        {"Walk(2)", [&] { view->Walk(2); }, "Walk", false, 1},
        {"Idle(0)", [&] { view->Idle(0); }, "Idle", false, 0},
        {"Throw", [&] { view->Throw(); }, "Idle", false, -1},
        {"IdleToilet(3)", [&] { view->IdleToilet(3); }, "Toilet", true, 1},
        {"Carry", [&] { view->Carry(); }, "Carry", false, -1},
        {"Jump", [&] { view->Jump(); }, "Jump", false, -1},
        {"Make", [&] { view->Make(); }, "Make", false, -1},
        {"Swim", [&] { view->Swim(); }, "Swim", false, -1},
        {"Sleep", [&] { view->Sleep(); }, "Sleep", true, -1},
        {"Clean", [&] { view->Clean(); }, "Clean", true, -1},
        {"Reception", [&] { view->Reception(); }, "Reception", true, -1},
        {"Service(SitSauna)", [&] { view->Service(AnimationType::SitSauna); }, "SitSauna", false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        float firstStart = -1;
        bool startsDiffer = false;
        for (int i = 0; i < 6; ++i) {
            anim->SetLayerWeight(1, 0.5f);
            c.play();
            EXPECT_EQ(anim->CurrentState(), c.state);
            const float t = anim->NormalizedTime();
            if (c.fromStart) EXPECT_FLOAT_EQ(t, 0);
            if (firstStart >= 0 && t != firstStart) startsDiffer = true;
            firstStart = t;
            if (c.layer >= 0)
                EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), static_cast<float>(c.layer));
            else
                EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 0.5f);
        }
        EXPECT_EQ(startsDiffer, !c.fromStart);
    }
    // The last animation comes back where it started, with the layer of the stack carried now.
    view->Service(AnimationType::Eat);
    const float start = anim->NormalizedTime();
    anim->Play("Walk", 0, 0.9f);
    view->UpdateCurrentAnimation(1);
    EXPECT_EQ(anim->CurrentState(), "Eat");
    EXPECT_FLOAT_EQ(anim->NormalizedTime(), start);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 1);

    // Without an animator the carrying walk is skipped altogether.
    auto* bare = Platform::GameObject::Create("Bare")->AddComponent<UnitView>();
    bare->Walk(2);
    EXPECT_EQ(bare->Current(), AnimationType::Idle);
    bare->ShowSleepParticle(true);  // no effect object: nothing to show, nothing breaks
}

// A figure wears one skin at a time: switching shows the new body, drives it with its own animator,
// replays the animation under way, and (for carriers) stacks items on the new skin's anchor. A skin
// the figure does not have, or the one it wears, changes nothing.
TEST_F(UnitPose, SwitchingSkinsSwapsBodyAnimatorAndAnchor) {
    nlohmann::json doc = {{"root",
                           {{"name", "Cleaner"},
                            {"components",
                             {{{"type", "UnitStaffView"},
                               {"fields",
                                {{"_animator", {{"ref", 11}}},
                                 {"_inventoryHolder", {{"ref", 12}}},
                                 {"_sleepParticle", {{"ref", 30}}},
                                 {"_curSkinName", 100},
                                 {"_lstSkin",
                                  {{{"name", 100},
                                    {"mesh", {{"ref", 10}}},
                                    {"animator", {{"ref", 11}}},
                                    {"inventory", {{"ref", 12}}}},
                                   {{"name", 101},
                                    {"mesh", {{"ref", 20}}},
                                    {"animator", {{"ref", 21}}},
                                    {"inventory", {{"ref", 22}}}}}}}}}}},
                            {"children",
                             {{{"name", "Default"},
                               {"id", 10},
                               {"components", {{{"type", "Animator"}, {"id", 11}}}},
                               {"children", {{{"name", "Hands"}, {"id", 12}}}}},
                              {{"name", "Blue"},
                               {"id", 20},
                               {"active", false},
                               {"components", {{{"type", "Animator"}, {"id", 21}}}},
                               {"children", {{{"name", "Hands"}, {"id", 22}}}}},
                              {{"name", "Zzz"}, {"id", 30}}}}}}};
    auto tmpl = Platform::Template::FromJson(doc, "cleaner");
    ASSERT_TRUE(tmpl);
    auto* go = Platform::Object::Instantiate(*tmpl);
    auto* view = go->GetComponent<UnitStaffView>();
    ASSERT_NE(view, nullptr);
    auto* defaultBody = go->transform()->Find("Default");
    auto* blueBody = go->transform()->Find("Blue");
    EXPECT_FALSE(go->transform()->Find("Zzz")->gameObject()->activeSelf())
        << "the sleep effect starts hidden";
    view->Make();
    auto* oldAnimator = view->Animator();

    view->SwitchSkin(SkinName::CleanerGreen);    // not in the list
    view->SwitchSkin(SkinName::CleanerDefault);  // worn already
    EXPECT_EQ(view->Skin(), SkinName::CleanerDefault);
    EXPECT_TRUE(defaultBody->gameObject()->activeSelf());
    EXPECT_EQ(view->Animator(), oldAnimator);

    view->SwitchSkin(SkinName::CleanerBlue);
    EXPECT_EQ(view->Skin(), SkinName::CleanerBlue);
    EXPECT_FALSE(defaultBody->gameObject()->activeSelf());
    EXPECT_TRUE(blueBody->gameObject()->activeSelf());
    ASSERT_NE(view->Animator(), oldAnimator);
    EXPECT_EQ(view->Animator()->CurrentState(), "Make") << "the new body goes on with what the old one did";
    EXPECT_EQ(view->InventoryHolder(), blueBody->Find("Hands"));

    view->ShowSleepParticle(true);
    EXPECT_TRUE(go->transform()->Find("Zzz")->gameObject()->activeSelf());
}

}  // namespace
