/*
 * Adds the HUD handle to the fields the base entity view lists.
 */
#include "game/level/places/entities/EntityWithHudView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

void EntityWithHudView::VisitFields(Platform::FieldVisitor& v) {
    EntityView::VisitFields(v);
    v.Field("_hudView", _hudView);
}

}  // namespace Game::Level
