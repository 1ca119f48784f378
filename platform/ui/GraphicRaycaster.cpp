/*
 * Registers the hit-test switch as a component; it adds no logic.
 */
#include "platform/ui/GraphicRaycaster.h"

#include "platform/engine/ComponentRegistry.h"

namespace Platform::UI {

REGISTER_COMPONENT(GraphicRaycaster);

}  // namespace Platform::UI
