/*
 * Joins the pointer callbacks and the regular Update into a hold gesture. The handlers only change
 * the press state and Update alone raises the event, so listeners do not run inside a pointer
 * callback.
 */
#pragma once
// Raises onLongPress once when a pointer stays down on the object for longer than the threshold.
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UIEvent.h"

namespace Brisko::Utils {

class UILongPressEventTrigger : public Platform::MonoBehaviour,
                                public Platform::UI::IPointerDownHandler,
                                public Platform::UI::IPointerUpHandler,
                                public Platform::UI::IPointerExitHandler {
public:
    float durationThreshold = 1.0f;
    Platform::UI::UIEvent<> onLongPress;

    void VisitFields(Platform::FieldVisitor& v) override;
    void Update() override;

    void OnPointerDown(Platform::UI::PointerEventData& e) override;
    void OnPointerUp(Platform::UI::PointerEventData& e) override;
    void OnPointerExit(Platform::UI::PointerEventData& e) override;

    bool IsPointerDown() const { return isPointerDown; }

private:
    bool isPointerDown = false;
    // Kept apart from isPointerDown, which stays true after the event until the pointer is
    // released or leaves.
    bool longPressTriggered = false;
    // Means something only while isPointerDown is true.
    float timePressStarted = 0;
};

}  // namespace Brisko::Utils
