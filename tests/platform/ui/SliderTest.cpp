#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "tests/platform/ui/UiTestSupport.h"

using namespace UiTest;

namespace {

// Records whether a drag began.
class DragProbe : public Behaviour, public IBeginDragHandler, public IDragHandler {
public:
    int begins = 0;
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnDrag(PointerEventData&) override {}
};

// A slider centred on the 800x600 screen; its rectangle is the track for the fill and the handle.
class SliderTest : public UiFixture {
protected:
    Slider* Make(SliderDirection d, float min = 0, float max = 1) {
        canvas = MakeCanvas("Canvas");
        bool vertical = d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom;
        track = MakeRect("Slider", canvas->transform(), vertical ? Vector2{20, 200} : Vector2{200, 20});
        Add<Platform::UI::Image>(track);
        fill = MakeRect("Fill", track, {0, 0});
        Add<Platform::UI::Image>(fill);
        handle = MakeRect("Handle", track, {20, 20});
        Add<Platform::UI::Image>(handle);
        auto* s = Add<Slider>(track);
        s->fillRect = Handle<RectTransform>(fill);
        s->handleRect = Handle<RectTransform>(handle);
        s->SetDirection(d);
        s->SetMinValue(min);
        s->SetMaxValue(max);
        s->onValueChanged.AddListener([this](float v) { values.push_back(v); });
        return s;
    }
    Canvas* canvas = nullptr;
    RectTransform* track = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> values;
};

struct PressCase {
    SliderDirection direction;
    Vector2 press;
    float expected;  // normalized value
};

TEST_F(SliderTest, PressSetsTheValueUnderThePointerInEachDirection) {
    // The horizontal track spans x 300..500, the vertical one y 200..400.
    const PressCase cases[] = {
        {SliderDirection::LeftToRight, {350, 300}, 0.25f},
        {SliderDirection::RightToLeft, {350, 300}, 0.75f},
        {SliderDirection::BottomToTop, {400, 350}, 0.75f},
        {SliderDirection::TopToBottom, {400, 350}, 0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        TearDown();
        SetUp();
        Slider* s = Make(c.direction, 10, 30);
        EventSystem::current().PointerDown(c.press);
        EXPECT_NEAR(s->normalizedValue(), c.expected, 1e-4f);
        EXPECT_NEAR(s->value(), 10 + 20 * c.expected, 1e-3f);
        EventSystem::current().PointerUp(c.press);
    }
}

TEST_F(SliderTest, DragCarriesTheValueAndTheHandleKeepsItsGrip) {
    Slider* s = Make(SliderDirection::LeftToRight);
    auto& es = EventSystem::current();
    es.PointerDown({350, 300});
    es.PointerMove({452, 300});  // under the drag threshold: the value follows anyway
    EXPECT_NEAR(s->value(), 0.76f, 1e-4f);
    es.PointerMove({900, 300});  // past the end: clamped
    EXPECT_FLOAT_EQ(s->value(), 1.0f);
    es.PointerUp({900, 300});
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[0], 0.25f, 1e-4f);

    // Taken by the handle 5 px right of its centre: no jump, then moves with the pointer.
    s->SetValue(0.5f);  // handle centred at x 400
    values.clear();
    es.PointerDown({405, 300});
    EXPECT_FLOAT_EQ(s->value(), 0.5f);
    EXPECT_TRUE(values.empty());
    es.PointerMove({455, 300});
    EXPECT_NEAR(s->value(), 0.75f, 1e-4f);
    es.PointerUp({455, 300});
}

TEST_F(SliderTest, WholeNumbersBoundsAndNotifications) {
    Slider* s = Make(SliderDirection::LeftToRight, 0, 10);
    s->SetWholeNumbers(true);
    EventSystem::current().Tap({353, 300});  // 2.65 of 10
    EXPECT_FLOAT_EQ(s->value(), 3.0f);
    values.clear();
    s->SetValue(3.2f);  // rounds to the same value: nothing to tell
    s->SetValueWithoutNotify(7);
    EXPECT_FLOAT_EQ(s->value(), 7.0f);
    EXPECT_TRUE(values.empty());
    s->SetMaxValue(5);  // the value is clamped into the new bounds, and that is a change
    EXPECT_FLOAT_EQ(s->value(), 5.0f);
    EXPECT_EQ(values, std::vector<float>{5.0f});
    s->SetValue(-4);
    EXPECT_FLOAT_EQ(s->value(), 0.0f);
    s->SetMinValue(5);  // equal bounds
    EXPECT_FLOAT_EQ(s->value(), 5.0f);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.0f);

    s->SetMinValue(0);
    s->SetInteractable(false);
    EventSystem::current().Tap({490, 300});
    EXPECT_FLOAT_EQ(s->value(), 5.0f);
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    Slider* s = Make(SliderDirection::LeftToRight);
    s->SetValue(0.3f);
    EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.3f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.3f);
    EXPECT_FLOAT_EQ(handle->anchorMax().x, 0.3f);
    s->SetDirection(SliderDirection::RightToLeft);
    EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.7f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.7f);

    // A filled image shows the value by its fill amount over the whole track.
    auto* image = fill->gameObject()->GetComponent<Platform::UI::Image>();
    image->type = ImageType::Filled;
    s->SetDirection(SliderDirection::LeftToRight);
    s->SetValue(0.6f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.6f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);
}

TEST_F(SliderTest, SliderDragDoesNotTakeAwayTheNextPressThreshold) {
    Make(SliderDirection::LeftToRight);
    RectTransform* other = MakeRect("Other", canvas->transform(), {100, 100}, {0, 200});
    Add<Platform::UI::Image>(other);
    auto* probe = Add<DragProbe>(other);
    auto& es = EventSystem::current();
    es.PointerDown({350, 300});
    es.PointerMove({360, 300});
    es.PointerUp({360, 300});
    // A small move on another object is still under the threshold.
    es.PointerDown({400, 500});
    es.PointerMove({403, 500});
    EXPECT_EQ(probe->begins, 0);
    es.PointerMove({430, 500});
    EXPECT_EQ(probe->begins, 1);
    es.PointerUp({430, 500});
}

}  // namespace
