/*
 * Switches group members by activating their game objects, with the group remembering the current
 * one.
 */
#include "framework/UI/Scripts/ZoToggle.h"

#include "platform/engine/FieldVisitor.h"

namespace Dask::UI {

REGISTER_COMPONENT(ZoToggle);
REGISTER_COMPONENT(ZoToggleGroup);

void ZoToggle::VisitFields(Platform::FieldVisitor& v) { v.Field("_group", _group); }

void ZoToggle::Show() {
    if (ZoToggleGroup* group = _group.Get()) {
        ZoToggle* current = group->_current.Get();
        // The previous member is hidden through SetVisible, as Hide would also clear the group's
        // choice.
        if (current && current != this) current->SetVisible(false);
        group->_current = this;
    }
    SetVisible(true);
}

void ZoToggle::Hide() {
    // Hiding a member that is not current leaves the group's choice alone.
    if (ZoToggleGroup* group = _group.Get(); group && group->_current == this) group->_current = nullptr;
    SetVisible(false);
}

bool ZoToggle::Visible() const { return gameObject()->activeSelf(); }

void ZoToggle::SetVisible(bool visible) { gameObject()->SetActive(visible); }

}  // namespace Dask::UI
