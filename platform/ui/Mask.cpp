/*
 * Hands Mask's one setting to a field visitor and registers both clipping components with the
 * engine.
 */
#include "platform/ui/Mask.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

namespace Platform::UI {

void Mask::VisitFields(FieldVisitor& v) {
    v.Field("showMaskGraphic", showMaskGraphic);
}

REGISTER_COMPONENT(Mask);
REGISTER_COMPONENT(RectMask2D);

}  // namespace Platform::UI
