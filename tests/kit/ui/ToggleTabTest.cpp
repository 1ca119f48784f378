#include <gtest/gtest.h>

#include <vector>

#include "kit/ui/UIZoTab.h"
#include "kit/ui/UIZoTabFullEffect.h"
#include "kit/ui/UIZoTabGroup.h"
#include "kit/ui/ZoToggle.h"
#include "kit/ui/ZoToggleEffect.h"
#include "kit/ui/ZoToggleGroup.h"
#include "kit/widgets/UITabController.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Text.h"
#include "tests/platform/engine/EngineTestSupport.h"

using namespace Game::UI;
using Platform::GameObject;

namespace {

enum class ShopTab { Gems = 0, Cash = 1, Packs = 2 };

class ToggleTabTest : public EngineTest::EngineFixture {
protected:
    std::vector<ZoToggle*> Members(ZoToggleGroup* g, int n) {
        std::vector<ZoToggle*> out;
        for (int i = 0; i < n; ++i) {
            auto* t =
                GameObject::Create("member" + std::to_string(i), g->transform())->AddComponent<ZoToggle>();
            t->SetGroup(g);
            out.push_back(t);
        }
        return out;
    }
    static bool Visible(ZoToggle* t) { return t->gameObject()->activeSelf(); }
};

TEST_F(ToggleTabTest, GroupKeepsOneMemberShown) {
    auto* g = GameObject::Create("group")->AddComponent<ZoToggleGroup>();
    auto m = Members(g, 3);
    // Start: all shown (objects are created active); Show through the group hides only the current.
    m[0]->Show();
    EXPECT_EQ(g->Current(), m[0]);
    m[1]->Show();
    EXPECT_EQ(g->Current(), m[1]);
    EXPECT_FALSE(Visible(m[0]));
    EXPECT_TRUE(Visible(m[1]));

    // Visible only touches this member; the group's current member stays.
    m[2]->SetVisible(true);
    m[1]->SetVisible(false);
    EXPECT_EQ(g->Current(), m[1]);
    EXPECT_TRUE(Visible(m[2]));

    // Hiding a member that is not current leaves the current one; hiding the current clears it.
    m[2]->Hide();
    EXPECT_EQ(g->Current(), m[1]);
    m[1]->Show();
    m[1]->Hide();
    EXPECT_EQ(g->Current(), nullptr);
    EXPECT_FALSE(Visible(m[1]));
    m[0]->Show();
    m[0]->Show();  // showing the current member again keeps it shown
    EXPECT_TRUE(Visible(m[0]));
    EXPECT_EQ(g->Current(), m[0]);

    // A destroyed current member reads as none.
    Platform::Object::Destroy(m[0]->gameObject());
    Frames(1);
    EXPECT_EQ(g->Current(), nullptr);
    m[2]->Show();
    EXPECT_TRUE(Visible(m[2]));
}

TEST_F(ToggleTabTest, ToggleWithEffectShowsThroughItAndWithoutGroupStandsAlone) {
    auto* lone = GameObject::Create("lone")->AddComponent<ZoToggle>();
    auto* fx = GameObject::Create("fx", lone->transform())->AddComponent<ZoToggleEffect>();
    lone->SetEffect(fx);
    lone->Hide();
    EXPECT_TRUE(lone->gameObject()->activeSelf()) << "the effect hides, not the toggle's object";
    EXPECT_FALSE(fx->gameObject()->activeSelf());
    EXPECT_FALSE(lone->Visible());
    lone->Show();
    EXPECT_TRUE(lone->Visible());
}

TEST_F(ToggleTabTest, TabInteractionNeedsAButtonAndDrivesTheEffect) {
    auto* tabObj = GameObject::Create("tab");
    auto* tab = tabObj->AddComponent<UIZoTab>();
    tab->SetInteraction(false);  // no button: nothing, no crash
    EXPECT_FALSE(tab->Interaction());
    auto* button = tabObj->AddComponent<Platform::UI::Button>();
    auto* effect = GameObject::Create("effect", tabObj->transform());
    auto* look = tabObj->AddComponent<UIZoTabFullEffect>();
    look->_lstActives.push_back({effect, true, false});
    // A label's colour and its outline's follow the look; the styled label shows only when current.
    auto* label = GameObject::Create("label", tabObj->transform())->AddComponent<Platform::UI::Text>();
    auto* outline = label->gameObject()->AddComponent<Platform::UI::Outline>();
    Game::UI::TextEffect txt;
    txt.TxtStyled = label;
    txt.NormalColor = {1, 1, 1, 1};
    txt.DisableColor = {0.5f, 0.5f, 0.5f, 1};
    txt.Outline = outline;
    txt.OutNormalColor = {0, 0, 1, 1};
    txt.OutDisableColor = {1, 0, 0, 1};
    txt.IsDisableText = true;
    look->_lstTxts.push_back(txt);
    tab->SetButton(button);
    tab->SetEffect(look);
    tab->SetInteraction(false);
    EXPECT_FALSE(button->interactable());
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_FLOAT_EQ(label->color().r, 0.5f);
    EXPECT_FLOAT_EQ(outline->effectColor.r, 1);
    EXPECT_TRUE(label->gameObject()->activeSelf());
    tab->SetInteraction(true);
    EXPECT_TRUE(button->interactable());
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_FLOAT_EQ(label->color().r, 1);
    EXPECT_FLOAT_EQ(outline->effectColor.b, 1);
    EXPECT_FALSE(label->gameObject()->activeSelf());
    Game::UI::TextEffect empty;
    empty.IsNormal(false);  // nothing set: nothing happens
}

TEST_F(ToggleTabTest, ControllerSwitchesTabsAndContents) {
    auto* root = GameObject::Create("shop");
    auto* tabGroup = GameObject::Create("tabs", root->transform())->AddComponent<UIZoTabGroup>();
    auto* contentGroup = GameObject::Create("contents", root->transform())->AddComponent<ZoToggleGroup>();
    std::vector<UIZoTab*> tabs;
    std::vector<Platform::UI::Button*> buttons;
    for (int i = 0; i < 3; ++i) {
        auto* go = GameObject::Create("tab" + std::to_string(i), tabGroup->transform());
        buttons.push_back(go->AddComponent<Platform::UI::Button>());
        auto* tab = go->AddComponent<UIZoTab>();  // takes and follows the button on its object
        tabGroup->AddTab(tab);
        tabs.push_back(tab);
    }
    auto contents = Members(contentGroup, 3);
    auto* ctl = root->AddComponent<Brisko::Utils::UITabController<ShopTab>>();
    ctl->Setup(tabs, contents);
    std::vector<ShopTab> shown;
    ctl->OnTabShow = [&](ShopTab t) { shown.push_back(t); };

    ctl->ShowTab(2);
    EXPECT_EQ(ctl->CurTab(), ShopTab::Packs);
    EXPECT_EQ(tabGroup->CurrentTab(), tabs[2]);
    EXPECT_TRUE(tabs[2]->IsSelected());
    EXPECT_EQ(contentGroup->Current(), contents[2]);

    ctl->ShowTab(1);
    EXPECT_EQ(ctl->CurTab(), ShopTab::Cash);
    EXPECT_FALSE(tabs[2]->IsSelected());
    EXPECT_TRUE(tabs[1]->IsSelected());
    EXPECT_FALSE(contents[2]->Visible());
    EXPECT_TRUE(contents[1]->Visible());

    // Content alone leaves the tab row as it was.
    ctl->ShowTabContent(0);
    EXPECT_EQ(ctl->CurTab(), ShopTab::Gems);
    EXPECT_EQ(tabGroup->CurrentTab(), tabs[1]);
    EXPECT_EQ((std::vector<ShopTab>{ShopTab::Packs, ShopTab::Cash, ShopTab::Gems}), shown);

    // The current tab's button cannot be pressed; the others follow their buttons.
    EXPECT_FALSE(buttons[1]->interactable());
    EXPECT_TRUE(buttons[2]->interactable());
    Platform::UI::PointerEventData e;
    buttons[2]->OnPointerClick(e);
    EXPECT_EQ(tabGroup->CurrentTab(), tabs[2]);

    // An index outside the tabs is refused with an error; nothing changes.
    EngineTest::LogCapture log;
    ctl->ShowTab(3);
    ctl->ShowTab(-1);
    EXPECT_EQ(ctl->CurTab(), ShopTab::Gems);
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_TRUE(log.Contains("no tab at index 3"));
}

}  // namespace
