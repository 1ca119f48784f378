/*
 * Keeps one interactable flag and hands it on to a list of controls. The list comes from the
 * serialized fields or from AddSelectable; while it is unset, a change of the flag is only
 * recorded.
 */
#include "kit/widgets/UIListSelectedInteraction.h"

#include <algorithm>

#include "platform/engine/FieldVisitor.h"

namespace Brisko::Utils {

REGISTER_COMPONENT(UIListSelectedInteraction);

void UIListSelectedInteraction::VisitFields(Platform::FieldVisitor& v) {
    // The visitor works on a plain vector, so an unset list is visited as an empty one, and
    // reading an empty list leaves the member as it was.
    std::vector<Platform::Handle<Platform::UI::Selectable>> list =
        _lstUISelectable.value_or(std::vector<Platform::Handle<Platform::UI::Selectable>>{});
    v.Field("_lstUISelectable", list);
    if (v.IsReading() && !list.empty()) _lstUISelectable = std::move(list);
    v.Field("_interactable", _interactable);
}

void UIListSelectedInteraction::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!_lstUISelectable) return;
    for (auto& h : *_lstUISelectable)
        if (auto* s = h.Get()) s->SetInteractable(interactable);
}

void UIListSelectedInteraction::AddSelectable(Platform::UI::Selectable* control) {
    if (!_lstUISelectable) _lstUISelectable.emplace();
    _lstUISelectable->emplace_back(control);
}

void UIListSelectedInteraction::RemoveSelectable(Platform::UI::Selectable* control) {
    if (!_lstUISelectable) return;
    auto& list = *_lstUISelectable;
    // Only the first match goes, so a control added twice must be removed twice.
    auto it = std::find_if(list.begin(), list.end(), [control](const auto& h) { return h.Get() == control; });
    if (it != list.end()) list.erase(it);
}

}  // namespace Brisko::Utils
