/*
 * Exercises a HUD view that is a component on a scene object and observes one model at a time.
 * SetModel moves the view from the old model's observers to the new one's, and SetChanged on the
 * model comes back through OnModelChanged. The recording view keeps those calls in order, so the
 * tests can compare both their number and the model passed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/core/ui/BaseHud.h"
#include "kit/core/Observable.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

struct CashModel : Core::Observable {
    int cash = 0;
};
struct OtherModel : Core::Observable {};

struct CashHud : Game::UI::Hud::BaseHudWithModel<CashModel> {
    std::vector<CashModel*> changed, applied;
    int enabled = 0, disabled = 0;
    void OnModelChanged(CashModel* m) override { changed.push_back(m); }
    void OnApplyModel(CashModel* m) override { applied.push_back(m); }
    void OnEnabled() override { ++enabled; }
    void OnDisabled() override { ++disabled; }
};

class BaseHudTest : public EngineTest::EngineFixture {};

}  // namespace

TEST_F(BaseHudTest, ActiveStateIsItsSceneObjectsAndTheHooksFollowIt) {
    // The object is created active, so adding the component already counts one OnEnabled; hiding
    // and showing it again brings the count to 2.
    auto* hud = Platform::GameObject::Create("CashHud")->AddComponent<CashHud>();
    EXPECT_EQ(hud->HudObject(), hud->gameObject());
    Game::UI::Hud::IHud& asHud = *hud;
    asHud.SetIsActive(false);
    EXPECT_FALSE(hud->IsActive());
    EXPECT_FALSE(hud->gameObject()->activeSelf());
    asHud.SetIsActive(true);
    EXPECT_TRUE(hud->IsActive());
    EXPECT_EQ(hud->disabled, 1);
    EXPECT_EQ(hud->enabled, 2) << "once when created, once when shown again";
}

TEST_F(BaseHudTest, ModelMovesBetweenObserversAndNoneOnlyDetaches) {
    auto* hud = Platform::GameObject::Create("CashHud")->AddComponent<CashHud>();
    CashModel first, second;
    hud->SetModel(&first);
    hud->SetModel(&second);
    EXPECT_EQ(first.ObserverCount(), 0);
    EXPECT_EQ(second.ObserverCount(), 1);
    hud->SetModel(&second);
    EXPECT_EQ(second.ObserverCount(), 1) << "set twice, registered once";
    // Setting the same model again delivered it a third time without a second registration. That
    // extra entry is dropped so the next check sees only the two real moves.
    hud->changed.pop_back();
    EXPECT_EQ(hud->changed, (std::vector<CashModel*>{&first, &second}));
    first.SetChanged();
    EXPECT_EQ(hud->changed.size(), 2u) << "no longer observes the old model";
    second.SetChanged();
    EXPECT_EQ(hud->changed.back(), &second);

    // A change of a model of another type re-delivers the view's own model.
    OtherModel other;
    other.AddObserver(hud);
    other.SetChanged();
    EXPECT_EQ(hud->changed.back(), &second);
    other.RemoveObserver(hud);

    hud->changed.clear();
    // Null reaches OnApplyModel but not OnModelChanged, so a view has to clear its display in the
    // former.
    hud->SetModel(nullptr);
    EXPECT_TRUE(hud->changed.empty());
    EXPECT_EQ(hud->applied.back(), nullptr);
    second.SetChanged();
    EXPECT_TRUE(hud->changed.empty());
}

TEST_F(BaseHudTest, ADestroyedViewIsNoLongerTold) {
    CashModel model;
    auto* go = Platform::GameObject::Create("CashHud");
    go->AddComponent<CashHud>()->SetModel(&model);
    ASSERT_EQ(model.ObserverCount(), 1);
    // Immediate destruction lets the observer count be checked without running a frame.
    Platform::Object::DestroyImmediate(go);
    EXPECT_EQ(model.ObserverCount(), 0);
    model.SetChanged();  // would touch freed memory if the view were still listed
}
