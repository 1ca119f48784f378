/*
 * Registers the component and ties its pool handle to the scene field UINotification, from which
 * the module draws its bubbles.
 */
#include "game/level/places/modules/UINotificationModuleView.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(UINotificationModuleView);

void UINotificationModuleView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("UINotification", _uiNotification);
}

}  // namespace Game::Level
