/*
 * Registers the component type, which has no fields or methods of its own.
 */
#include "kit/effects/ListUIAnimationComponent.h"

#include "platform/engine/ComponentRegistry.h"

namespace Brisko::Utils {
REGISTER_COMPONENT(ListUIAnimationComponent);
}
