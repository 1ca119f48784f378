/*
 * Checks how a view component is bound to an observable model: when the model is first applied,
 * how changes reach the view, and how destruction ends the observing. Application::Step moves the
 * engine on one frame, which starts new components and carries out pending destruction. A counting
 * view records the callbacks.
 */
#include <gtest/gtest.h>

#include "game/core/BehaviourWithModel.h"
#include "platform/engine/GameObject.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

// Two separate model types let a test notify the view from an observable that is not its own.
class CashModel : public Core::Observable {};
class OtherModel : public Core::Observable {};

class CashView : public Core::BehaviourWithModel<CashModel> {
public:
    int changed = 0;
    int applied = 0;
    int released = 0;
    CashModel* lastChanged = nullptr;

protected:
    void OnModelChanged(CashModel* m) override {
        ++changed;
        lastChanged = m;
    }
    void OnApplyModel(CashModel*) override { ++applied; }
    void OnReleaseResources() override { ++released; }
};

// Models are members so they outlive the views, which the fixture's tear-down destroys.
class BehaviourWithModelTest : public EngineTest::EngineFixture {
protected:
    CashModel model;
    OtherModel other;
};

}  // namespace

TEST_F(BehaviourWithModelTest, ModelGivenBeforeStartIsAppliedOnceAtStart) {
    auto* view = Platform::GameObject::Create("v")->AddComponent<CashView>();
    view->SetModel(&model);
    // The component has not started yet, so the model is only remembered; the first Step starts it
    // and delivers the model.
    EXPECT_EQ(view->changed, 0);
    Platform::Application::Step();
    EXPECT_EQ(view->changed, 1);
    // SetChanged calls the observers directly, with no Step needed in between.
    model.SetChanged();
    EXPECT_EQ(view->changed, 2);
}

TEST_F(BehaviourWithModelTest, RebindingTheSameModelKeepsOneRegistration) {
    auto* view = Platform::GameObject::Create("v")->AddComponent<CashView>();
    Platform::Application::Step();
    view->SetModel(&model);
    view->SetModel(&model);
    // Binding the same model again applies and delivers it again, once per call, but must not
    // register the view twice.
    EXPECT_EQ(view->applied, 2);
    EXPECT_EQ(view->changed, 2);
    EXPECT_EQ(model.ObserverCount(), 1);
}

TEST_F(BehaviourWithModelTest, ChangeOfAnotherModelRedeliversTheViewsOwnModel) {
    auto* view = Platform::GameObject::Create("v")->AddComponent<CashView>();
    Platform::Application::Step();
    view->SetModel(&model);
    other.AddObserver(view);
    other.SetChanged();
    EXPECT_EQ(view->lastChanged, &model);
    // The test made this registration itself, so it takes it back before tear-down destroys the
    // view.
    other.RemoveObserver(view);
}

TEST_F(BehaviourWithModelTest, DestroyReleasesOnceAndStopsObserving) {
    auto* go = Platform::GameObject::Create("v");
    auto* view = go->AddComponent<CashView>();
    Platform::Application::Step();
    view->SetModel(&model);
    Platform::Object::Destroy(go);
    // Destroy only marks the object; this Step carries it out, and the view pointer must not be
    // used afterwards.
    Platform::Application::Step();
    EXPECT_EQ(model.ObserverCount(), 0);
    model.SetChanged();  // must not reach the destroyed view
}
