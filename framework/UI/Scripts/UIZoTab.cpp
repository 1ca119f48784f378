/*
 * Registers the tab, exposes its button to field visitors and passes the interactable switch on
 * while a button is set.
 */
#include "framework/UI/Scripts/UIZoTab.h"

#include "platform/engine/FieldVisitor.h"

namespace Dask::UI {

REGISTER_COMPONENT(UIZoTab);

void UIZoTab::VisitFields(Platform::FieldVisitor& v) { v.Field("_button", _button); }

void UIZoTab::SetInteraction(bool interactable) {
    if (Platform::UI::Button* button = _button.Get()) button->SetInteractable(interactable);
}

}  // namespace Dask::UI
