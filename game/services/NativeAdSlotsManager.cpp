#include "game/services/NativeAdSlotsManager.h"

#include "platform/engine/GameObject.h"

namespace Game::Services {

REGISTER_COMPONENT(NativeAdSlotsManager);

}  // namespace Game::Services
