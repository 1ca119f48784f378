/*
 * Checks the choice of a control scheme and the button that slides a row of options out and in.
 * Entries built from a small in-code template share the scheme through ControlSettings, which
 * keeps it in PlayerPrefs and announces changes, so choosing one entry unmarks the others. The
 * slide is checked by running a set number of short frames and reading the row's position. Every
 * test has its own in-memory store, and the frame step, which is shared by the process, is put
 * back afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/ui/ControlType.h"
#include "game/ui/UIButtonExpandOption.h"
#include "game/ui/UISelectControlItem.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Game::UI::ControlSettings;
using Game::UI::ControlType;
using Platform::GameObject;

namespace {

class ControlOptionTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        _step = Platform::Application::headlessFrameStep();
        // At 0.01 s a frame, Frames(35) below means 0.35 s and Frames(10) means 0.1 s.
        Platform::Application::SetHeadlessFrameStep(0.01);
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
    }
    void TearDown() override {
        Platform::PlayerPrefs::SetStore(nullptr);
        Platform::Application::SetHeadlessFrameStep(_step);
        EngineFixture::TearDown();
    }
    // An entry as the control popup's template lays it out: tick and highlight below it.
    static Game::UI::UISelectControlItem* Entry(const char* type) {
        // The refs 2 and 3 point to the ids of the two children, so the entry's fields find them
        // once the template is built. Shown reads the same children by position, tick first and
        // highlight second, so their order matters.
        nlohmann::json t = {
            {"root",
             {{"name", std::string("Entry") + type},
              {"components",
               {{{"type", "UISelectControlItem"},
                 {"fields",
                  {{"_tglCheck", {{"ref", 2}}}, {"_bgSelected", {{"ref", 3}}}, {"_controlType", type}}}}}},
              {"children",
               {{{"name", "Tick"}, {"id", 2}, {"components", {{{"type", "ZoToggle"}}}}},
                {{"name", "Selected"}, {"id", 3}}}}}}};
        auto templ = Platform::Template::FromJson(t, type);
        return Platform::Object::Instantiate(*templ)->GetComponent<Game::UI::UISelectControlItem>();
    }
    // Returns whether the entry looks chosen, and on the way checks that tick, highlight and
    // IsMarked agree. An entry that is only half marked fails here, whichever test asks.
    static bool Shown(Game::UI::UISelectControlItem* e) {
        bool tick = e->transform()->GetChild(0)->gameObject()->activeSelf();
        bool bg = e->transform()->GetChild(1)->gameObject()->activeSelf();
        EXPECT_EQ(tick, bg) << "tick and highlight go together";
        EXPECT_EQ(tick, e->IsMarked());
        return tick;
    }

private:
    double _step = 1.0 / 60;
};

TEST_F(ControlOptionTest, OnlyTheCurrentSchemeIsMarkedAfterBuildingAndAfterEveryChoice) {
    // Stored before the entries are built, because they take their first mark from it. Stored
    // values count from 1 in the order of the list, so 2 is TapMove at index 1.
    Platform::PlayerPrefs::SetInt("Joystick_Setting_Key", 2);
    std::vector<Game::UI::UISelectControlItem*> list = {Entry("JoyStick"), Entry("TapMove"), Entry("Mix")};
    EXPECT_FALSE(Shown(list[0]));
    EXPECT_TRUE(Shown(list[1]));
    EXPECT_FALSE(Shown(list[2]));

    // The entry that was marked before must lose its mark when another is chosen.
    for (int chosen : {0, 2, 2, 1}) {
        // The choices run 0, 2, 2, 1. The repeated 2 shows that choosing the marked entry again
        // keeps its mark instead of switching it off.
        list[chosen]->OnClick();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Shown(list[i]), i == chosen) << "chose " << chosen << ", entry " << i;
        EXPECT_EQ(Platform::PlayerPrefs::GetInt("Joystick_Setting_Key"), chosen + 1);
    }

    // An entry that is gone no longer hears the changes.
    Platform::Object::Destroy(list[0]->gameObject());
    // Gives the destruction a frame to be carried out before the next change is announced.
    Frames(1);
    ControlSettings::Set(ControlType::Mix);
    EXPECT_TRUE(Shown(list[2]));
    // Three entries were listening and one is gone. A third listener here would mean that changes
    // still reach a destroyed entry.
    EXPECT_EQ(Game::UI::ControlSettings::Changed().ListenerCount(), 2);
}

TEST_F(ControlOptionTest, UnknownStoredSchemeFallsBack) {
    // Known schemes are stored as 1 to 3, so 7 matches none. The caller's fallback is used then,
    // or JoyStick when none is given.
    Platform::PlayerPrefs::SetInt("Joystick_Setting_Key", 7);
    EXPECT_EQ(ControlSettings::Current(ControlType::TapMove), ControlType::TapMove);
    EXPECT_EQ(ControlSettings::Current(), ControlType::JoyStick);
}

TEST_F(ControlOptionTest, ExpandButtonSlidesRowOutByItsWidthAndATapMidwayTurnsItBack) {
    auto* row = GameObject::CreateWith<Platform::UI::RectTransform>("Row");
    auto* rt = row->GetComponent<Platform::UI::RectTransform>();
    // The width of 200 is the distance the row travels, from x 0 when in to -200 when out. The
    // starting x of 55 is neither, so the check after the first frame proves that the button
    // placed the row.
    rt->SetSizeDelta({200, 40});
    rt->SetAnchoredPosition({55, 12});
    auto* button = GameObject::Create("Expand")->AddComponent<Game::UI::UIButtonExpandOption>();
    button->SetContainer(rt);
    Frames(1);  // start puts the row in, keeping its y
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 12);

    button->OnClickButton();
    EXPECT_TRUE(button->IsExpanding());
    // 0.35 s is long enough for the whole slide, so the row must stand exactly at its end.
    Frames(35);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, -200);

    button->OnClickButton();
    EXPECT_FALSE(button->IsExpanding());
    Frames(35);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 0);

    // Out, then back after 0.1 s: the return starts where the row was, not from fully out.
    button->OnClickButton();
    Frames(10);
    const float midway = rt->anchoredPosition().x;
    // Loose bounds: they only make sure that the second tap lands during the slide, with the row
    // at neither end.
    EXPECT_LT(midway, -1);
    EXPECT_GT(midway, -199);
    button->OnClickButton();
    Frames(1);
    // The way back leads towards 0, so x may only grow from here. A return that began at the full
    // -200 would fall below midway and fail.
    EXPECT_GE(rt->anchoredPosition().x, midway);
    Frames(35);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 0);
    EXPECT_FALSE(button->IsExpanding());
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 12);
}

}  // namespace
