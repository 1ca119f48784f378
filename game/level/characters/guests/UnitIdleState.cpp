/*
 * Drops the guest's path, switches its agent off and picks the waiting animation by Area, where 0
 * and -1 both give plain idle.
 */
#include "game/level/characters/guests/UnitIdleState.h"

namespace Game::Level::Unit {

void UnitIdleState::Initialize() {
    auto* view = _unit->View();
    if (!view) return;
    if (auto* agent = view->Agent()) {
        agent->ResetPath();
        agent->SetEnabled(false);
    }
    if (_unit->Area > 0) {
        view->IdleToilet(0);
    } else {
        view->SetLayerWeight(0);
        view->PlayIdleAnimation();
    }
}

}  // namespace Game::Level::Unit
