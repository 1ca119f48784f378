/*
 * Checks that a group keeps its toggles to one choice, and that listeners hear of exactly the
 * changes they should. Taps go through the event system while other changes are made from code;
 * each listener appends its index and new state to a shared log, so a test can compare the final
 * states and also the order of notifications. The remaining tests cover groups that start with
 * several toggles on, members that leave and rejoin, and changes made from inside a listener.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "tests/platform/ui/UiTestSupport.h"

using namespace UiTest;

namespace {

// Three 50x50 toggles side by side (centres at x 300, 400, 500), each with a check mark child,
// all members of one group.
class ToggleTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas("Canvas");
        group = Add<ToggleGroup>(MakeRect("Group", canvas->transform(), {400, 100}));
        for (int i = 0; i < 3; ++i) {
            RectTransform* rt = MakeRect("Toggle" + std::to_string(i), canvas->transform(), {50, 50},
                                         {-100.0f + 100.0f * i, 0});
            Add<Platform::UI::Image>(rt);
            auto* t = Add<Toggle>(rt);
            t->graphic = Handle<Graphic>(Add<Platform::UI::Image>(MakeRect("Check", rt, {30, 30})));
            // Turned off before it joins the group, and the listener is added last, so neither
            // step ends up in the log.
            t->SetIsOnWithoutNotify(false);
            t->SetGroup(group);
            // The index is captured by value, so each listener keeps its own number after the loop
            // has moved on.
            t->onValueChanged.AddListener(
                [this, i](bool on) { calls.push_back(std::to_string(i) + (on ? ":on" : ":off")); });
            toggles.push_back(t);
        }
    }
    void Click(int i) { EventSystem::current().Tap({300.0f + 100.0f * i, 300}); }
    std::vector<bool> States() const {
        std::vector<bool> out;
        for (auto* t : toggles) out.push_back(t->isOn());
        return out;
    }
    Canvas* canvas = nullptr;
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> calls;
};

struct GroupCase {
    const char* name;
    bool allowSwitchOff;
    int initiallyOn;  // -1: none
    const char* action;
    std::vector<bool> expected;
    // Order matters: when the choice moves, the old toggle reports off before the new one reports
    // on.
    std::vector<std::string> expectedCalls;
};

TEST_F(ToggleTest, GroupRules) {
    const std::vector<GroupCase> cases = {
        {"click another moves the choice", false, 0, "click1", {false, true, false}, {"0:off", "1:on"}},
        {"click the chosen one keeps it on", false, 0, "click0", {true, false, false}, {}},
        {"switch off allowed", true, 0, "click0", {false, false, false}, {"0:off"}},
        {"code cannot turn the last one off", false, 0, "off0", {true, false, false}, {}},
        {"all off even without switch off", false, 0, "alloff", {false, false, false}, {"0:off"}},
        {"silent set moves the choice quietly", false, 1, "quiet2", {false, false, true}, {}},
        {"non-interactable toggle ignores clicks", false, 0, "click2-disabled", {true, false, false}, {}},
        {"click from none on", true, -1, "click2", {false, false, true}, {"2:on"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one set of toggles, so each must first undo what the last one left
        // behind.
        group->allowSwitchOff = true;
        group->SetAllTogglesOff(false);
        group->allowSwitchOff = c.allowSwitchOff;
        // The disabled case leaves toggle 2 non-interactable, and the case after it clicks that
        // same toggle.
        for (auto* t : toggles) t->SetInteractable(true);
        if (c.initiallyOn >= 0) toggles[c.initiallyOn]->SetIsOnWithoutNotify(true);
        calls.clear();
        std::string a = c.action;
        if (a == "click0") Click(0);
        if (a == "click1") Click(1);
        if (a == "click2") Click(2);
        if (a == "off0") toggles[0]->SetIsOn(false);
        if (a == "alloff") group->SetAllTogglesOff();
        if (a == "quiet2") toggles[2]->SetIsOnWithoutNotify(true);
        if (a == "click2-disabled") {
            toggles[2]->SetInteractable(false);
            Click(2);
        }
        EXPECT_EQ(States(), c.expected);
        EXPECT_EQ(calls, c.expectedCalls);
        // Turning the last toggle off through the group works even while the flag is false; the
        // flag must read the same afterwards.
        EXPECT_EQ(group->allowSwitchOff, c.allowSwitchOff);
        EXPECT_EQ(group->AnyTogglesOn(), c.expected != std::vector<bool>(3, false));
        auto on = group->ActiveToggles();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(std::find(on.begin(), on.end(), toggles[i]) != on.end(), c.expected[i])
                << "toggle " << i;
        // The check mark is drawn exactly while its toggle is on.
        for (auto* t : toggles) EXPECT_EQ(t->graphic->enabled(), t->isOn());
    }
}

TEST_F(ToggleTest, GroupSettlesMembersWhenItStarts) {
    // A screen built inactive with every toggle on (the default), as a template would be.
    RectTransform* panel = MakeRect("Panel", canvas->transform(), {400, 100});
    // Made inactive before the group and toggles are added, so that several members can be on
    // together until the panel is activated. The frame run after that lets the group settle, and
    // the first toggle that is on wins.
    panel->gameObject()->SetActive(false);
    auto* g = Add<ToggleGroup>(MakeRect("Group2", panel));
    std::vector<Toggle*> ts;
    for (int i = 0; i < 3; ++i) {
        auto* t = Add<Toggle>(MakeRect("T" + std::to_string(i), panel, {10, 10}));
        t->SetGroup(g);
        ts.push_back(t);
    }
    panel->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_TRUE(ts[0]->isOn());
    EXPECT_FALSE(ts[1]->isOn());
    EXPECT_FALSE(ts[2]->isOn());

    // None on and no switching off: the group turns the first one on.
    group->allowSwitchOff = true;
    group->SetAllTogglesOff();
    group->allowSwitchOff = false;
    // The check is asked for directly here instead of running a frame.
    group->EnsureValidState();
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
}

TEST_F(ToggleTest, DisabledToggleLeavesItsGroupAndRejoinsWhenEnabled) {
    toggles[0]->SetIsOnWithoutNotify(true);
    toggles[2]->SetEnabled(false);
    EXPECT_EQ(group->Toggles().size(), 2u);
    toggles[2]->SetIsOnWithoutNotify(true);  // not a member now: the others stay as they are
    EXPECT_TRUE(toggles[0]->isOn());
    // Turned off before it rejoins, so the group gets it back with only toggle 0 on. The click
    // below then moves the choice, which shows that it is a member again.
    toggles[2]->SetIsOnWithoutNotify(false);
    toggles[2]->SetEnabled(true);
    EXPECT_EQ(group->Toggles().size(), 3u);
    Click(2);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
}

TEST_F(ToggleTest, ListenerMayRemoveItselfAndTurnOthersOn) {
    // A listener of toggle 1 that, once, turns toggle 2 on from inside the change.
    Platform::Delegate<void(bool)> once;
    // The lambda refers to the delegate that holds it, so the variable is declared first and
    // assigned afterwards, and it must outlive the clicks below.
    once = Platform::Delegate<void(bool)>([this, &once](bool on) {
        // Removed before toggle 2 is turned on, because that makes the group switch toggle 1 off
        // while its own change is still being reported.
        toggles[1]->onValueChanged.RemoveListener(once);
        if (on) toggles[2]->SetIsOn(true);
    });
    toggles[1]->onValueChanged.AddListener(once);
    toggles[0]->SetIsOnWithoutNotify(true);
    // The click moves the choice from 0 to 1, and the listener moves it on to 2 before the tap
    // returns.
    Click(1);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // With the listener gone, the same click leaves the choice on toggle 1.
    Click(1);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
}

}  // namespace
