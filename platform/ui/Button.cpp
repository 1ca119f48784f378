#include "platform/ui/Button.h"

#include "platform/engine/ComponentRegistry.h"

namespace Platform::UI {

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

REGISTER_COMPONENT(Button);

}  // namespace Platform::UI
