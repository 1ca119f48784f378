/*
 * Starts tweens through the shortcut functions and drives them by hand, so no frame loop or real
 * time is involved. Each test makes its objects, starts tweens on them and then steps the shared
 * TweenManager. It then checks end values, kill counts or callbacks. The manager outlives a single
 * test, so leftover tweens are killed before the base fixture tears down.
 */
#include <gtest/gtest.h>

#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestSupport.h"

using namespace UiTest;
using namespace Platform::Tweening;

namespace {

class TweenShortcutsTest : public UiFixture {
protected:
    void TearDown() override {
        TweenManager::Instance().KillAll();
        UiFixture::TearDown();
    }
    // Steps of 0.05 s add up with rounding error, so the bound is lowered by 1e-4 to avoid an
    // extra step: Run(0.25f) makes five updates.
    static void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) TweenManager::Instance().Update(0.05f, 0.05f);
    }
};

TEST_F(TweenShortcutsTest, ShortcutsReachTheirEndsOnUiObjects) {
    Canvas* c = MakeCanvas("Canvas");
    RectTransform* rt = MakeRect("Box", c->transform(), {100, 100});
    auto* img = Add<Platform::UI::Image>(rt);
    auto* group = Add<CanvasGroup>(rt);
    GameObject* labelGo = GameObject::CreateWith<RectTransform>("Label", c->transform());
    auto* label = labelGo->AddComponent<Platform::UI::Text>();

    DOAnchorPos(rt, {50, -20}, 0.5f);
    DOScale(rt, 2.0f, 0.5f);
    DOFade(img, 0.25f, 0.5f);
    DOFade(group, 0.0f, 0.5f);
    DOFillAmount(img, 2.0f, 0.5f);  // clamped to 1
    img->SetFillAmount(0);
    DOText(label, "Hello", 0.5f);
    Run(0.25f);
    EXPECT_GT(rt->anchoredPosition().x, 0);
    EXPECT_LT(rt->anchoredPosition().x, 50);
    // Together with the first run this makes 0.55 s, one step past the 0.5 s duration, so the end
    // values are in place.
    Run(0.3f);
    EXPECT_TRUE(rt->anchoredPosition() == Vector2(50, -20));
    EXPECT_NEAR(rt->localScale().x, 2, 1e-4f);
    EXPECT_NEAR(img->alpha(), 0.25f, 1e-4f);
    EXPECT_NEAR(group->alpha, 0, 1e-4f);
    EXPECT_NEAR(img->fillAmount(), 1, 1e-4f);
    EXPECT_EQ(label->text(), "Hello");
}

TEST_F(TweenShortcutsTest, IdsTargetsKillAndDestroyedTargets) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto t = DOMove(a->transform(), {10, 0, 0}, 1.0f);
    DOPunchScale(b->transform(), {0.2f, 0.2f, 0}, 1.0f);
    ASSERT_TRUE(t->IntId().has_value());
    EXPECT_EQ(*t->IntId(), a->transform()->GetInstanceID());
    EXPECT_TRUE(IsTweening(a->transform()));
    EXPECT_EQ(DOKill(a->transform()), 1);
    EXPECT_FALSE(IsTweening(a->transform()));
    EXPECT_TRUE(IsTweening(b->transform()));

    // A destroyed target stops its tween without being touched.
    bool completed = false;
    DOJump(a->transform(), {5, 0, 0}, 2, 1, 1.0f)->OnComplete([&] { completed = true; });
    Object::DestroyImmediate(a);
    // Longer than both one-second tweens, so the jump would have completed had its target lived,
    // and the punch has settled.
    Run(1.2f);
    EXPECT_FALSE(completed);
    // The punch ends where it started.
    EXPECT_TRUE(b->transform()->localScale() == Vector3::one());
}

}  // namespace
