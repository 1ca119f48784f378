#include "kit/ui/UIZoTab.h"

#include <algorithm>

#include "kit/ui/UIZoTabGroup.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::UI {

REGISTER_COMPONENT(UIZoTab);
REGISTER_COMPONENT(UIZoTabGroup);

void UIZoTab::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_button", _button)
        .Field("_group", _group)
        .Field("_effect", _effect)
        .Field("_selectedObject", _selectedObject);
}

void UIZoTab::OnDestroy() {
    if (_bound)
        if (auto* b = _button.Get()) b->onClick.RemoveListener({this, &UIZoTab::OnBaseClick});
}

void UIZoTab::SetInteraction(bool interaction) {
    auto* b = _button.Get();
    if (!b) return;
    b->SetInteractable(interaction);
    if (auto* e = _effect.Get()) e->SetActive(interaction);
}

bool UIZoTab::Interaction() const {
    const auto* b = _button.Get();
    return b && b->interactable();
}

void UIZoTab::OnBaseClick() {
    if (!_bound) {
        _bound = true;
        if (auto* b = _button.Get()) b->onClick.AddListener({this, &UIZoTab::OnBaseClick});
    }
    if (auto* g = _group.Get()) g->ChangeTab(this);
}

void UIZoTab::SetSelected(bool selected) {
    _selected = selected;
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
    _current = tab;
    tab->SetSelected(true);
    OnTabChanged.Invoke(tab);
}

}  // namespace Game::UI
