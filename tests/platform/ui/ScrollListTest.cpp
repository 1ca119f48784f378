#include <gtest/gtest.h>

#include <set>

#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestSupport.h"

using namespace UiTest;

namespace {

class ScrollListTest : public UiFixture {
protected:
    // A 200x300 viewport centred on the screen, its content and one 50-high row template.
    void SetUp() override {
        UiFixture::SetUp();
        Canvas* canvas = MakeCanvas("Canvas");
        view = MakeRect("List", canvas->transform(), {200, 300});
        Add<Platform::UI::Image>(view);
        Add<RectMask2D>(view);
        content = MakeRect("Content", view, {0, 0});
        scroll = Add<ScrollRect>(view);
        scroll->content = Handle<RectTransform>(content);
        scroll->horizontal = false;
        scroll->movementType = MovementType::Clamped;
        row = MakeRect("Row", content, {100, 50});
        Add<Platform::UI::Text>(row);
        list = Add<RecyclingListView>(view);
        list->templates.push_back({"row", Handle<RectTransform>(row)});
        list->Awake();
        list->setupItem = [this](int i, GameObject* go) {
            asked.push_back(i);
            if (auto* t = go->GetComponent<Platform::UI::Text>()) t->SetText("Row " + std::to_string(i));
        };
    }
    std::set<int> Shown() {
        auto v = list->ShownIndices();
        return {v.begin(), v.end()};
    }
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    RectTransform* row = nullptr;
    ScrollRect* scroll = nullptr;
    RecyclingListView* list = nullptr;
    std::vector<int> asked;
};

TEST_F(ScrollListTest, AsksOnlyForRowsInSightAndRecyclesThem) {
    list->SetItemCount(1000);
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_NEAR(content->rect().height, 50000, 1e-2f);
    asked.clear();

    list->ScrollToIndex(500);
    EXPECT_EQ(Shown(), (std::set<int>{500, 501, 502, 503, 504, 505}));
    EXPECT_EQ(asked.size(), 6u);
    int objects = content->childCount();
    EXPECT_LE(objects, 1 + 7) << "rows are reused, not piled up";
    // The row sits where the index says, in the view's top edge.
    Vector3 corners[4];
    list->GetShownItem(500)->GetComponent<Platform::UI::Text>()->rectTransform()->GetWorldCorners(corners);
    EXPECT_NEAR(corners[1].y, 450, 1e-2f);
    EXPECT_EQ(list->GetShownItem(500)->GetComponent<Platform::UI::Text>()->text(), "Row 500");

    // Half a row further: one more row peeks in at the bottom, none leaves at the top yet.
    asked.clear();
    list->ScrollToIndex(500, -25);
    EXPECT_EQ(Shown(), (std::set<int>{500, 501, 502, 503, 504, 505, 506}));
    EXPECT_EQ(asked, (std::vector<int>{506}));

    // Near the end the position clamps so the last row touches the bottom.
    list->ScrollToIndex(999);
    EXPECT_EQ(*Shown().rbegin(), 999);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3f);
    list->ScrollToIndex(0);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);

    // Refresh fills the shown rows again; a shorter list drops rows past its end.
    asked.clear();
    list->Refresh();
    EXPECT_EQ(asked.size(), 6u);
    list->SetItemCount(2);
    EXPECT_EQ(Shown(), (std::set<int>{0, 1}));
    list->SetItemCount(0);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(ScrollListTest, SeveralTemplatesAndGridColumns) {
    RectTransform* header = MakeRect("Header", content, {100, 120});
    list->templates.push_back({"header", Handle<RectTransform>(header)});
    header->gameObject()->SetActive(false);
    list->templateForIndex = [](int i) { return i % 10 == 0 ? "header" : "row"; };
    list->spacing = 10;
    list->SetItemCount(30);
    // 120 + 10 + 50 + 10 + 50 + 10 + 50 = 300: rows 0..3 fill the view exactly.
    EXPECT_EQ(Shown(), (std::set<int>{0, 1, 2, 3}));
    EXPECT_NEAR(list->ItemOffset(10), 120 + 10 + 9 * 60, 1e-3f);
    EXPECT_EQ(list->GetShownItem(0)->name().rfind("Header", 0), 0u);

    list->templates.pop_back();
    list->templateForIndex = nullptr;
    list->spacing = 0;
    list->columns = 2;
    list->SetItemCount(25);
    EXPECT_EQ(Shown().size(), 12u) << "six lines of two";
    EXPECT_NEAR(content->rect().height, 13 * 50, 1e-3f);
}

TEST_F(ScrollListTest, DraggingScrollsTheContentAndClampsAtTheEnds) {
    list->SetItemCount(100);
    // Drag up by 120 px: the content follows from where the drag began (past the 10 px threshold).
    EventSystem::current().PointerDown({400, 300});
    for (int y = 310; y <= 420; y += 10) EventSystem::current().PointerMove({400, static_cast<float>(y)});
    EventSystem::current().PointerUp({400, 420});
    EXPECT_NEAR(content->anchoredPosition().y, 110, 1e-2f);
    list->UpdateShown();
    EXPECT_EQ(*Shown().begin(), 2);

    // Dragging down past the start stops at the start when clamped.
    EventSystem::current().PointerDown({400, 300});
    EventSystem::current().PointerMove({400, 200});
    EventSystem::current().PointerMove({400, 50});
    EventSystem::current().PointerUp({400, 50});
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-2f);

    // Elastic: overshoot while dragging, then settle back over time.
    scroll->movementType = MovementType::Elastic;
    EventSystem::current().PointerDown({400, 300});
    EventSystem::current().PointerMove({400, 250});
    EventSystem::current().PointerMove({400, 200});
    EventSystem::current().PointerUp({400, 200});
    float over = content->anchoredPosition().y;
    EXPECT_LT(over, 0);
    EXPECT_GT(over, -100) << "the rubber band gives less than the pointer moved";
    for (int i = 0; i < 120; ++i) scroll->Step(1.0f / 60);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);

    // Normalized position round-trips.
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition().y, 0.75f * (5000 - 300), 1e-1f);
}

}  // namespace
