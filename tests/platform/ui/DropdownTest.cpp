#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UiTestSupport.h"

using namespace UiTest;

namespace {

// A 160x30 drop-down centred at screen (400, 400) with a caption and, below it, a 90-high list
// template whose rows are 30 high: row i is centred at y 370 - 30 i.
class DropdownTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas("Canvas");
        RectTransform* rt = MakeRect("Dropdown", canvas->transform(), {160, 30}, {0, 100});
        Add<Platform::UI::Image>(rt);
        caption = Add<Platform::UI::Text>(MakeRect("Label", rt, {160, 30}));
        tpl = MakeRect("Template", rt, {160, 90}, {0, -60});
        Add<Platform::UI::Image>(tpl);
        RectTransform* content = MakeRect("Content", tpl, {0, 30});
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({});
        RectTransform* item = MakeRect("Item", content, {0, 30});
        item->SetAnchors({0, 1}, {1, 1});
        item->SetPivot({0.5f, 1});
        item->SetAnchoredPosition({});
        Add<Platform::UI::Image>(item);
        Add<Toggle>(item);
        auto* label = Add<Platform::UI::Text>(MakeRect("Item Label", item, {160, 30}));
        dropdown = Add<Dropdown>(rt);
        dropdown->listTemplate = Handle<RectTransform>(tpl);
        dropdown->captionText = Handle<Platform::UI::Text>(caption);
        dropdown->itemText = Handle<Platform::UI::Text>(label);
        dropdown->AddOptions(std::vector<std::string>{"Low", "Medium", "High"});
        dropdown->Awake();  // as when loaded with these fields set
        dropdown->onValueChanged.AddListener([this](int v) { chosen.push_back(v); });
    }
    std::vector<std::string> RowLabels() const {
        std::vector<std::string> out;
        GameObject* list = dropdown->list();
        if (!list) return out;
        for (auto* t : list->GetComponentsInChildren<Toggle>())
            out.push_back(t->GetComponentInChildren<Platform::UI::Text>()->text() + (t->isOn() ? "*" : ""));
        return out;
    }
    static void Tap(Vector2 p) { EventSystem::current().Tap(p); }

    Canvas* canvas = nullptr;
    RectTransform* tpl = nullptr;
    Platform::UI::Text* caption = nullptr;
    Dropdown* dropdown = nullptr;
    std::vector<int> chosen;
};

TEST_F(DropdownTest, OpensOnClickAndClosesOnChoice) {
    EXPECT_FALSE(tpl->gameObject()->activeSelf());
    EXPECT_EQ(caption->text(), "Low");

    Tap({400, 400});
    ASSERT_TRUE(dropdown->IsExpanded());
    // One row per option, the chosen one on; the template itself stays hidden.
    EXPECT_EQ(RowLabels(), (std::vector<std::string>{"Low*", "Medium", "High"}));
    EXPECT_FALSE(tpl->gameObject()->activeSelf());

    Tap({400, 310});  // the third row
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(caption->text(), "High");
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_FALSE(dropdown->IsExpanded());
    // Closed at once: the next tap reaches what lies under the old list.
    EXPECT_EQ(EventSystem::current().Raycast({400, 310}), nullptr);

    Frames(1);
    Tap({400, 400});
    EXPECT_EQ(RowLabels(), (std::vector<std::string>{"Low", "Medium", "High*"}));
    // Choosing the chosen row again closes the list without a change.
    Tap({400, 310});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(chosen, std::vector<int>{2});
}

TEST_F(DropdownTest, ClickOutsideOrOnTheControlClosesWithoutChoosing) {
    // Something behind the list that must not get the closing click.
    RectTransform* behind = MakeRect("Behind", canvas->transform(), {100, 100}, {-300, -200});
    int behindClicks = 0;
    Add<Platform::UI::Image>(behind);
    auto* other = Add<Toggle>(behind);
    other->onValueChanged.AddListener([&](bool) { ++behindClicks; });

    for (Vector2 closeAt : {Vector2{100, 100}, Vector2{400, 400}}) {
        Tap({400, 400});
        ASSERT_TRUE(dropdown->IsExpanded());
        Tap(closeAt);
        EXPECT_FALSE(dropdown->IsExpanded());
        Frames(1);
    }
    EXPECT_EQ(behindClicks, 0);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(dropdown->value(), 0);
    // Nothing left over once closed: the blocker is gone.
    EXPECT_EQ(GameObject::Find("Blocker"), nullptr);
    Tap({100, 100});
    EXPECT_EQ(behindClicks, 1);
}

TEST_F(DropdownTest, ValueOptionsAndBadTemplate) {
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->value(), 2);
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(caption->text(), "Medium");
    EXPECT_EQ(chosen, std::vector<int>{2});
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(caption->text(), "");
    dropdown->SetValue(3);  // no options: nothing to choose
    EXPECT_EQ(dropdown->value(), 0);

    // A template without a row is reported and the list stays closed.
    EngineTest::LogCapture log;
    dropdown->AddOptions(std::vector<std::string>{"A"});
    tpl->gameObject()->GetComponentInChildren<Toggle>(true)->SetEnabled(false);
    Object::DestroyImmediate(tpl->gameObject()->GetComponentInChildren<Toggle>(true));
    dropdown->Show();
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(log.Contains("needs a row"));
    dropdown->listTemplate.Reset();
    dropdown->Show();
    EXPECT_TRUE(log.Contains("no list template"));
}

TEST_F(DropdownTest, DisablingTheControlClosesItsList) {
    dropdown->Show();
    ASSERT_TRUE(dropdown->IsExpanded());
    dropdown->gameObject()->SetActive(false);
    EXPECT_FALSE(dropdown->IsExpanded());
    Frames(1);
    EXPECT_EQ(GameObject::Find("Blocker"), nullptr);
}

}  // namespace
