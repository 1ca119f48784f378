/*
 * Registers the loading overlay's background picture as a component of the engine.
 */
#include "kit/overlay/BriskoOverlayLoadingBackground.h"

#include "platform/engine/GameObject.h"

namespace Brisko::Utils {
REGISTER_COMPONENT(BriskoOverlayLoadingBackground);
}
