/*
 * Passes button presses on to the haptics manager, which picks the pulse and checks the player's
 * switch.
 */
#include "game/services/GlobalEffectButtonHaptics.h"

#include "game/services/GlobalEffectManager.h"

namespace Game::Services {

void GlobalEffectButtonHaptics::Vibrate() {
    if (!GlobalEffectManager::IsInstanceValid()) return;
    if (auto* effects = GlobalEffectManager::Instance()) effects->VibrateHaptic(VibrateType::Button);
}

}  // namespace Game::Services
