/*
 * Registers the audio manager as a component with the engine.
 */
#include "framework/Audio/AudioManager.h"

#include "platform/engine/GameObject.h"

namespace Game::Audio {

REGISTER_COMPONENT(AudioManager);

}  // namespace Game::Audio
