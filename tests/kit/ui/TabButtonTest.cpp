/*
 * Checks two kinds of tab row. A UIZoTab marks the current tab by making its button unpressable
 * and switching its look, and can be reached by a click or through a controller's index. A
 * UITabButton takes the click itself, raises selected and deselected events, scales its object and
 * plays a sound. In both kinds the group holds the current tab, so the tests act on a tab or
 * controller and then compare the group's answer with what the tabs show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/audio/AudioManager.h"
#include "kit/ui/UITabButton.h"
#include "kit/ui/UITabGroup.h"
#include "kit/ui/UIZoTab.h"
#include "kit/ui/UIZoTabController.h"
#include "kit/ui/UIZoTabFullEffect.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "tests/platform/engine/EngineTestSupport.h"

using namespace Game::UI;
using Platform::GameObject;

namespace {

// Fixture with a new AudioManager for each test. The manager is reset before it is created and
// again afterwards, so no test counts sounds left by another.
class TabButtonTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Game::Audio::AudioManager::ResetForTests();
        audio = GameObject::Create("Audio")->AddComponent<Game::Audio::AudioManager>();
    }
    void TearDown() override {
        Game::Audio::AudioManager::ResetForTests();
        EngineFixture::TearDown();
    }
    // Counts the entries that match the name exactly. The manager records an effect with the
    // prefix "sfx:", so it is added here; each comparison adds 0 or 1.
    int Played(const std::string& name) const {
        int n = 0;
        for (auto& s : audio->Played()) n += s == "sfx:" + name;
        return n;
    }
    Game::Audio::AudioManager* audio = nullptr;
};

// Two tabs as a template lays them out: the second is the default; each look colours its image
// and shows a "current" label only on the current tab.
nlohmann::json ZoTabRow() {
    // Each tab uses two ids, its own and the next one for its label: 10 and 11, then 20 and 21.
    // Ids of two tabs must not overlap, nor take 1, which is the row that the group reference
    // points to.
    auto tab = [](int id, bool isDefault) {
        // The disabled colour is the look of the current tab, as that is the one whose button
        // cannot be pressed. Its green is 0 against 1 in the normal colour, which lets the test
        // tell them apart by one channel.
        nlohmann::json look = {
            {"type", "UIZoTabFullEffect"},
            {"fields",
             {{"_lstImgs",
               {{{"Img", {{"ref", id}}}, {"NormalColor", {1, 1, 1, 1}}, {"DisableColor", {1, 0, 0, 1}}}}},
              {"_lstTxts", {{{"TxtStyled", {{"ref", id + 1}}}, {"IsDisableText", true}}}}}}};
        return nlohmann::json{
            {"name", "Tab" + std::to_string(id)},
            {"id", id},
            {"transform", "RectTransform"},
            {"components",
             {{{"type", "Image"}},
              {{"type", "Button"}},
              look,
              {{"type", "UIZoTab"},
               {"fields", {{"group", {{"ref", 1}}}, {"effect", {{"ref", id}}}, {"isDefault", isDefault}}}}}},
            {"children",
             {{{"name", "Current"},
               {"id", id + 1},
               {"transform", "RectTransform"},
               {"components", {{{"type", "Text"}}}}}}}};
    };
    return {{"root",
             {{"name", "Row"},
              {"id", 1},
              {"components", {{{"type", "UIZoTabGroup"}}}},
              {"children", {tab(10, false), tab(20, true)}}}}};
}

TEST_F(TabButtonTest, DefaultZoTabIsTheUnpressableOneAndClickingAnotherSwapsTheLooks) {
    auto templ = Platform::Template::FromJson(ZoTabRow(), "Row");
    auto* row = Platform::Object::Instantiate(*templ);
    auto* group = row->GetComponent<UIZoTabGroup>();
    auto tabAt = [&](int i) { return row->transform()->GetChild(i)->gameObject(); };
    // Reads three signs of the current tab, namely its own answer, the red image and the visible
    // label, and fails if they disagree. The caller then needs to check just one returned value.
    auto look = [&](int i) {
        bool current = tabAt(i)->GetComponent<UIZoTab>()->IsCurrentTab();
        bool red = tabAt(i)->GetComponent<Platform::UI::Image>()->color().g == 0;
        bool label = tabAt(i)->transform()->GetChild(0)->gameObject()->activeSelf();
        EXPECT_EQ(current, red) << "tab " << i;
        EXPECT_EQ(current, label) << "tab " << i;
        return current;
    };
    ASSERT_EQ(group->Current(), tabAt(1)->GetComponent<UIZoTab>());
    EXPECT_TRUE(look(1));

    Platform::UI::PointerEventData e;
    // The click goes to the Button and not to the tab, so this also shows that the tab listens to
    // the button on its object.
    tabAt(0)->GetComponent<Platform::UI::Button>()->OnPointerClick(e);
    EXPECT_EQ(group->Current(), tabAt(0)->GetComponent<UIZoTab>());
    EXPECT_TRUE(look(0));
    EXPECT_FALSE(look(1));
    EXPECT_TRUE(tabAt(1)->GetComponent<Platform::UI::Button>()->interactable());
}

TEST_F(TabButtonTest, ZoTabControllerRefusesRepeatsAndIndexesOutsideItsList) {
    auto* group = GameObject::Create("group")->AddComponent<UIZoTabGroup>();
    auto* ctl = GameObject::Create("ctl")->AddComponent<UIZoTabController>();
    std::vector<UIZoTab*> tabs;
    for (int i = 0; i < 2; ++i) {
        auto* go = GameObject::Create("tab" + std::to_string(i));
        // The button is added before the tab, so it is already there when the tab wakes.
        go->AddComponent<Platform::UI::Button>();
        tabs.push_back(go->AddComponent<UIZoTab>());
        tabs.back()->SetGroup(group);
        ctl->RegisterTab(tabs.back());
    }
    EngineTest::LogCapture log;
    // A tab that is already registered is logged and not added, so the count stays 2.
    ctl->RegisterTab(tabs[0]);
    EXPECT_TRUE(log.Contains("Error!!! Same tab"));
    EXPECT_EQ(ctl->Count(), 2);

    ctl->ShowTab(1);
    EXPECT_EQ(group->Current(), tabs[1]);
    // With two tabs the valid indexes are 0 and 1; these are the nearest ones outside on either
    // side.
    for (int bad : {-1, 2}) {
        ctl->ShowTab(bad);
        EXPECT_TRUE(log.Contains("Error!!! Not found item " + std::to_string(bad)));
        EXPECT_EQ(group->Current(), tabs[1]);
    }
}

// Builds tab buttons and writes their events to one list, "+a" for a selected and "-a" for a
// deselected. The listeners keep a pointer to the recorder, so it has to stay in place while the
// tabs can raise events.
struct TabRecorder {
    std::vector<std::string> events;
    UITabButton* Make(UITabGroup* group, const std::string& name, bool isDefault) {
        // Fields are set as a template would, before the object wakes.
        auto* go = GameObject::Create(name);
        go->SetActive(false);
        auto* tab = go->AddComponent<UITabButton>();
        // The effect scales the tab's own object, so a test can read the selected look from the
        // tab's localScale.
        go->AddComponent<UITabEffect>()->scaleObj = go->transform();
        go->GetComponent<UITabEffect>()->selectedScale = {1.2f, 1.2f, 1};
        tab->SetGroup(group);
        tab->isDefault = isDefault;
        tab->onTabSelected.AddListener([this, name] { events.push_back("+" + name); });
        tab->onTabDeselected.AddListener([this, name] { events.push_back("-" + name); });
        go->SetActive(true);
        return tab;
    }
};

TEST_F(TabButtonTest, TabButtonsSelectOneAtATimeWithEventsAndTheTapSound) {
    auto* group = GameObject::Create("group")->AddComponent<UITabGroup>();
    TabRecorder r;
    auto* a = r.Make(group, "a", true);
    auto* b = r.Make(group, "b", true);
    auto* c = r.Make(group, "c", false);
    Frames(1);
    // Both defaults select quietly before the first frame; the last one started wins.
    EXPECT_EQ(group->Current(), b);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    EXPECT_FLOAT_EQ(b->transform()->localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(a->transform()->localScale().x, 1.0f);
    EXPECT_TRUE(r.events.empty());
    EXPECT_EQ(group->Tabs().size(), 3u);

    Platform::UI::PointerEventData e;
    c->OnPointerClick(e);
    c->OnPointerClick(e);  // the current tab again: deselected and reselected, sound again
    a->ActiveMe();         // quiet
    // The first click gives -b and +c, the second -c and +c. ActiveMe then moves the selection
    // from c to a and adds nothing, not even -c.
    EXPECT_EQ((std::vector<std::string>{"-b", "+c", "-c", "+c"}), r.events);
    EXPECT_EQ(group->Current(), a);
    EXPECT_FALSE(c->IsSelected());
    EXPECT_EQ(Played(UITabButton::DEFAULT_SOUND), 2);

    // The default tap sound is one the game ships.
    EXPECT_TRUE(Platform::SoundLibrary().Resolve(UITabButton::DEFAULT_SOUND).has_value());
    // With no sound name the click still runs but plays nothing, so the total stays at the two
    // sounds from before.
    c->soundSelected.clear();
    c->OnPointerClick(e);
    EXPECT_EQ(audio->Played().size(), 2u);
}

TEST_F(TabButtonTest, TabButtonWithoutGroupIsReportedAndTapsDoNothing) {
    EngineTest::LogCapture log;
    // The object is active, so the tab wakes inside AddComponent; the log capture must already
    // exist to see the message.
    auto* lone = GameObject::Create("lone")->AddComponent<UITabButton>();
    EXPECT_TRUE(log.Contains("Pls add tab group"));
    Platform::UI::PointerEventData e;
    lone->OnPointerClick(e);
    lone->ActiveMe();
    EXPECT_FALSE(lone->IsSelected());
}

}  // namespace
