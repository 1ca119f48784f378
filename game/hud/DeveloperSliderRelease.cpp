/*
 * Forwards a pointer release on its object to the panel view held in its visited field; with no
 * view set, the release does nothing.
 */
#include "game/hud/DeveloperSliderRelease.h"

#ifdef MOORVALE_DEVELOPER_BUILD
#include "game/hud/DeveloperHudView.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::UI {

REGISTER_COMPONENT(DeveloperSliderRelease);

void DeveloperSliderRelease::VisitFields(Platform::FieldVisitor& v) {
    v.Field("View", _view);
}

void DeveloperSliderRelease::OnPointerUp(Platform::UI::PointerEventData&) {
    if (auto* view = _view.Get()) view->OnPointerUp();
}

}  // namespace Game::UI
#endif
