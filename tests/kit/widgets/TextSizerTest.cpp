/*
 * Checks a box that resizes itself to fit its label. The label's preferred size is held within
 * limits and padded, then given to the box and the label and reported to listeners. Measuring
 * happens as frames run and only after a change, so the tests alter an input, let frames pass and
 * compare sizes or the count of measurements. The last test hands a size directly to the component
 * that stretches a background sprite behind a text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "kit/widgets/BgAutoResizeFollowText.h"
#include "kit/widgets/TextSizer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestSupport.h"

using namespace UiTest;
using Brisko::Utils::TextSizer;

namespace {

class TextSizerTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Canvas* c = MakeCanvas("Canvas");
        box = MakeRect("box", c->transform(), {300, 80});
        label = Add<Platform::UI::Text>(MakeRect("label", box, {300, 80}));
        label->SetFontSize(24);
        box->gameObject()->SetActive(false);  // wire the sizer before it wakes
        sizer = Add<TextSizer>(box);
        sizer->Text = label;
        sizer->OnChangeSizeEvent.AddListener([this](Vector2 s) { reported.push_back(s); });
        box->gameObject()->SetActive(true);
    }
    // Height of a single line; "H" and "g" reach above and below the baseline.
    float OneLine() const { return label->GetPreferredValues("Hg", 0).y; }

    RectTransform* box = nullptr;
    Platform::UI::Text* label = nullptr;
    TextSizer* sizer = nullptr;
    std::vector<Vector2> reported;
};

TEST_F(TextSizerTest, SizesToTheTextWithinLimitsAndPadding) {
    struct Case {
        const char* text;
        // The maximum height of 1e9 used below leaves the height unlimited in practice.
        Vector2 padding, min, max;
        bool wraps;
    } cases[] = {
        {"short", {10, 4}, {0, 0}, {1000, 1e9f}, false},
        {"tiny", {0, 0}, {200, 60}, {1000, 1e9f}, false},  // below the minimum: the minimum
        {"a rather long single line of text that will not fit into one hundred and twenty pixels",
         {6, 2},
         {0, 0},
         {120, 1e9f},
         true},
    };
    for (const auto& c : cases) {
        label->SetText(c.text);
        sizer->Padding = c.padding;
        sizer->MinSize = c.min;
        sizer->MaxSize = c.max;
        sizer->Refresh();
        Frames(1);
        const Vector2 pref = label->GetPreferredValues(c.text, c.max.x, c.max.y);
        // Limits come first and padding is added after, so the box may exceed MaxSize: the long
        // text stops at 120 and the box becomes 126 wide.
        const float w = std::clamp(pref.x, c.min.x, c.max.x) + c.padding.x;
        const float h = std::max(pref.y, c.min.y) + c.padding.y;
        EXPECT_NEAR(box->rect().width, w, 0.01f) << c.text;
        EXPECT_NEAR(box->rect().height, h, 0.01f) << c.text;
        EXPECT_NEAR(label->rectTransform()->rect().width, w, 0.01f) << "text resized with it";
        if (c.wraps) {
            EXPECT_NEAR(box->rect().width, c.max.x + c.padding.x, 0.01f) << "stops at the maximum";
            EXPECT_GT(box->rect().height, OneLine() * 1.5f) << "wraps to more lines";
        }
        ASSERT_FALSE(reported.empty());
        // Listeners get the size the label really ended up with, padding included.
        EXPECT_EQ(reported.back(), label->rectTransform()->rect().size());
    }
}

TEST_F(TextSizerTest, MeasuresOnlyWhenSomethingChanged) {
    label->SetText("hello");
    // Lets the first measurement happen, so that the count below is a settled starting point.
    Frames(1);
    const int after = sizer->MeasureCount();
    Frames(5);
    EXPECT_EQ(sizer->MeasureCount(), after) << "nothing changed";
    label->SetText("hello there");
    Frames(1);
    EXPECT_EQ(sizer->MeasureCount(), after + 1);
    sizer->ControlAxes = TextSizer::Mode::Vertical;
    // Two frames but one measurement: a change of axes is noticed without Refresh and is dealt
    // with once.
    Frames(2);
    EXPECT_EQ(sizer->MeasureCount(), after + 2);
    // A resize from outside is measured too, yet the width of 250 stays because only the height is
    // controlled now.
    box->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 250);  // own size changed
    Frames(1);
    EXPECT_EQ(sizer->MeasureCount(), after + 3);
    EXPECT_NEAR(box->rect().width, 250, 0.01f) << "horizontal no longer controlled";
}

TEST_F(TextSizerTest, WithoutTextNothingHappensUntilRefresh) {
    sizer->Text = nullptr;
    // Makes the sizer take note that it has no text; the count is read after this so that the idle
    // frames can be compared with it.
    sizer->Refresh();
    const int before = sizer->MeasureCount();
    reported.clear();
    Frames(3);
    EXPECT_EQ(sizer->MeasureCount(), before);
    sizer->Text = label;
    label->SetText("now");
    Frames(1);
    EXPECT_EQ(sizer->MeasureCount(), before) << "still no text until Refresh";
    sizer->Refresh();
    Frames(1);
    EXPECT_EQ(sizer->MeasureCount(), before + 1);
    // One measurement gives one report, counted from the clear above.
    EXPECT_EQ(reported.size(), 1u);

    // The text destroyed under the sizer: it stops quietly.
    Platform::Object::Destroy(label->gameObject());
    Frames(1);
    // Only the fixture's pointer is cleared; the sizer has to find out by itself that its text is
    // gone.
    label = nullptr;
    Frames(2);
    EXPECT_EQ(sizer->MeasureCount(), before + 1);
}

TEST_F(TextSizerTest, BackgroundFollowsTheReportedSize) {
    auto* bgGo = GameObject::Create("bg");
    auto* bg = bgGo->AddComponent<Platform::SpriteRenderer>();
    bg->SetSpriteImage(std::make_shared<Platform::Image>(100, 50));  // 1 x 0.5 world units
    auto* follower = bgGo->AddComponent<Brisko::Utils::BgAutoResizeFollowText>();
    RectTransform* text = MakeRect("t", nullptr);
    follower->Setup(bg, text, {0.2f, 0});
    // The padding of 0.2 is added to the width only: 3 x 1 becomes 3.2 x 1.
    follower->OnChangeSize({3, 1});
    EXPECT_EQ(follower->DrawSize(), Vector2(3.2f, 1));
    // The sprite keeps its size and the transform's scale does the stretching: 3.2 / 1 = 3.2
    // across and 1 / 0.5 = 2 upwards.
    EXPECT_EQ(bg->size() * 1.0f, Vector2(1, 0.5f));
    EXPECT_NEAR(bgGo->transform()->localScale().x * bg->size().x, 3.2f, 1e-4f);
    EXPECT_NEAR(bgGo->transform()->localScale().y * bg->size().y, 1.0f, 1e-4f);
    EXPECT_EQ(text->anchoredPosition(), Vector2(0, 0.5f));
}

}  // namespace
