/*
 * A click on a tab goes to its group, which deselects the previous tab, records the new one and
 * selects it. Selecting a tab switches its button off, so the current tab cannot be pressed again.
 * The selection therefore lives in the group's _current, the tab's _selected and the button's
 * interactable flag, and ChangeTab is the path that moves them together.
 */
#include "kit/ui/UIZoTab.h"

#include <algorithm>

#include "kit/ui/UIButton.h"
#include "kit/ui/UIZoTabGroup.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::UI {

REGISTER_COMPONENT(UIZoTab);
REGISTER_COMPONENT(UIZoTabGroup);

void UIZoTab::VisitFields(Platform::FieldVisitor& v) {
    v.Field("group", group).Field("effect", effect).Field("isDefault", isDefault);
    v.Field("autoAddListener", autoAddListener).Field("btn", btn).Field("btnZo", btnZo);
    v.Field("_selectedObject", _selectedObject);
}

void UIZoTab::Awake() {
    // A button set on the template has its click bound there.
    if (!btn.Get()) {
        btn = gameObject()->GetComponent<Platform::UI::Button>();
        btnZo = gameObject()->GetComponent<Dask::UI::UIButton>();
        if (autoAddListener) Listen(btn.Get());
    }
    // The group has to be set by now: without one this call selects nothing.
    if (isDefault) OnBaseClick();
}

void UIZoTab::Listen(Platform::UI::Button* b) {
    // Listening again to the same button is skipped, so one press does not arrive twice.
    if (!b || _listened.Get() == b) return;
    b->onClick.AddListener({this, &UIZoTab::OnBaseClick});
    _listened = b;
}

void UIZoTab::OnDestroy() {
    // Only a listener added by Listen is removed here; a click bound on the template is not
    // tracked in _listened.
    if (auto* b = _listened.Get()) b->onClick.RemoveListener({this, &UIZoTab::OnBaseClick});
    _listened = nullptr;
}

void UIZoTab::SetInteraction(bool interaction) {
    auto* b = btn.Get();
    if (!b) return;
    b->SetInteractable(interaction);
    if (auto* z = btnZo.Get()) z->SetInteractable(interaction);
    if (auto* e = effect.Get()) e->Play(interaction);
}

bool UIZoTab::Interaction() const {
    const auto* b = btn.Get();
    return b && b->interactable();
}

// Read from the button, so SetInteraction(false) alone makes this true while _selected and the
// group stay as they were.
bool UIZoTab::IsCurrentTab() const {
    const auto* b = btn.Get();
    return b && !b->interactable();
}

void UIZoTab::OnBaseClick() {
    if (!btn.Get()) {
        btn = gameObject()->GetComponent<Platform::UI::Button>();
        Listen(btn.Get());
    }
    if (auto* g = group.Get()) g->ChangeTab(this);
}

void UIZoTab::SetSelected(bool selected) {
    _selected = selected;
    SetInteraction(!selected);
    if (auto* s = _selectedObject.Get()) s->SetActive(selected);
}

void UIZoTabGroup::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_tabs", _tabs);
}

void UIZoTabGroup::AddTab(UIZoTab* tab) {
    if (!tab) return;
    if (std::find(_tabs.begin(), _tabs.end(), tab) == _tabs.end()) _tabs.emplace_back(tab);
    tab->SetGroup(this);
}

void UIZoTabGroup::ChangeTab(UIZoTab* tab) {
    if (!tab || _current.Get() == tab) return;
    if (auto* previous = _current.Get()) previous->SetSelected(false);
    // Set before SetSelected and the event, so both already see the new tab through CurrentTab.
    // With A current and B clicked, the order is A off, _current = B, B on, event with B.
    _current = tab;
    tab->SetSelected(true);
    OnTabChanged.Invoke(tab);
}

}  // namespace Game::UI
