// What a character shows: the animator records the state by name with its time, its layers and
// triggers, and the view poses the body's primitives per state, so every renderer shows it.
#include <gtest/gtest.h>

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
    view->Animator()->Step(0.125f);  // a quarter step into the cycle
    view->LateUpdate();
    EXPECT_GT(body->localPosition().y, rest.y + 0.05f) << "the body bobs while walking";
    EXPECT_NE(arm->localEulerAngles().x, 0.0f) << "the arms swing";

    view->Walk(2);
    view->LateUpdate();
    EXPECT_GT(arm->localPosition().z, 0.2f) << "carrying holds the arms forward";

    view->Sleep();
    view->LateUpdate();
    EXPECT_EQ(view->Animator()->CurrentState(), "Sleep");
    EXPECT_NEAR(body->localEulerAngles().x, 90, 0.5f) << "asleep, the body lies down";

    view->PlayIdleAnimation();
    view->SetLayerWeight(0);
    view->LateUpdate();
    EXPECT_EQ(body->localPosition(), rest);
}

}  // namespace
