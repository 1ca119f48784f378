#include "platform/ui/Button.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"

namespace Platform::UI {

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    // A trace of what the player pressed: the log is the first place to look in a replayed run.
    Debug::Log("[UI] Click '" + name() + "'");
    onClick.Invoke();
}

REGISTER_COMPONENT(Button);

}  // namespace Platform::UI
