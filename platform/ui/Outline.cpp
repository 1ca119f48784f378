/*
 * Registers the component and hands its colour, shift and alpha switch to a field visitor by name.
 */
#include "platform/ui/Outline.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

namespace Platform::UI {

REGISTER_COMPONENT(Outline);

void Outline::VisitFields(FieldVisitor& v) {
    v.Field("effectColor", effectColor).Field("effectDistance", effectDistance);
    v.Field("useGraphicAlpha", useGraphicAlpha);
}

}  // namespace Platform::UI
