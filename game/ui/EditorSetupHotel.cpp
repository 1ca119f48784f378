/*
 * Registers the empty marker component under its class name.
 */
#include "game/ui/EditorSetupHotel.h"

#include "platform/engine/ComponentRegistry.h"

namespace Orl {

REGISTER_COMPONENT(EditorSetupHotel);

}  // namespace Orl
