/*
 * Times a press by polling: pointer down stores the start time, Update compares it with the clock,
 * and pointer up or exit ends the press.
 */
#include "kit/widgets/UILongPressEventTrigger.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Time.h"

namespace Brisko::Utils {

REGISTER_COMPONENT(UILongPressEventTrigger);

void UILongPressEventTrigger::VisitFields(Platform::FieldVisitor& v) {
    v.Field("durationThreshold", durationThreshold);
}

void UILongPressEventTrigger::OnPointerDown(Platform::UI::PointerEventData&) {
    timePressStarted = Platform::Time::time();
    isPointerDown = true;
    longPressTriggered = false;
}

void UILongPressEventTrigger::OnPointerUp(Platform::UI::PointerEventData&) {
    isPointerDown = false;
}
void UILongPressEventTrigger::OnPointerExit(Platform::UI::PointerEventData&) {
    isPointerDown = false;
}

void UILongPressEventTrigger::Update() {
    if (!isPointerDown || longPressTriggered) return;
    // With a threshold of 1, a press begun at 5.0 fires on the first update after 6.0.
    if (Platform::Time::time() - timePressStarted > durationThreshold) {
        // Blocks further events until the next pointer down clears it.
        longPressTriggered = true;
        onLongPress.Invoke();
    }
}

}  // namespace Brisko::Utils
