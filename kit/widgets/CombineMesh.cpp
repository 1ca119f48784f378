/*
 * Registers a component that adds nothing to its MonoBehaviour base.
 */
#include "kit/widgets/CombineMesh.h"

#include "platform/engine/ComponentRegistry.h"

namespace Brisko::Utils {

REGISTER_COMPONENT(CombineMesh);

}  // namespace Brisko::Utils
