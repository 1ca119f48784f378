#pragma once
// Sits on a developer-panel slider and tells the panel when the slider is let go: dragging only
// moves the text, letting go saves. Developer builds only.
#ifdef MOORVALE_DEVELOPER_BUILD
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/EventHandlers.h"

namespace Game::UI {

class DeveloperHudView;

class DeveloperSliderRelease : public Platform::MonoBehaviour, public Platform::UI::IPointerUpHandler {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void OnPointerUp(Platform::UI::PointerEventData& e) override;

private:
    Platform::Handle<DeveloperHudView> _view;
};

}  // namespace Game::UI
#endif
