/*
 * Registers UVEditor as a component; nothing else is defined here.
 */
#include "kit/widgets/UVEditor.h"

#include "platform/engine/ComponentRegistry.h"

namespace Brisko::Utils {

REGISTER_COMPONENT(UVEditor);

}  // namespace Brisko::Utils
