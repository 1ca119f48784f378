/*
 * Registers PlayFabManager as a component; its behaviour stays in the headers.
 */
#include "kit/PlayFab/PlayFabManager.h"

#include "platform/engine/GameObject.h"

namespace Brisko::PlayFab {

REGISTER_COMPONENT(PlayFabManager);

}  // namespace Brisko::PlayFab
