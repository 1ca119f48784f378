/*
 * Sends the player's navigation agent to the stick's ray-cast point and checks on each tick
 * whether the walk is over. While IsRayCasted holds, a fresh hit replaces the destination, and
 * arriving clears the flag, hides the pointer and returns to idle. With the flag down, a touched
 * stick hands over to the stick walk.
 */
#include "game/level/characters/player/PlayerWalkRayCastState.h"

#include "game/level/characters/player/PlayerIdleState.h"
#include "game/level/characters/player/PlayerWalkState.h"

namespace Game::Level {

void PlayerWalkRayCastState::Initialize() {
    PlayerFindEntityState::Initialize();
    auto* stick = Stick();
    if (stick) {
        _destination = stick->RayCastHit.point;
        // Marks the hit as used, so the first tick does not request the same path again.
        stick->IsNewRayCasted = false;
    }
    if (auto* v = _player->View()) {
        if (auto* agent = v->Agent()) {
            agent->SetEnabled(true);
            agent->speed = _player->Model.WalkSpeed;
            // An unreachable point is walked toward as far as the ground goes.
            if (!agent->SetDestination(_destination)) agent->ResetPath();
        }
        v->Walk(CarriedCount());
    }
    _timer->TICK() += {this, &PlayerWalkRayCastState::OnTick};
}

void PlayerWalkRayCastState::Dispose() {
    PlayerFindEntityState::Dispose();
    _timer->TICK() -= {this, &PlayerWalkRayCastState::OnTick};
}

void PlayerWalkRayCastState::OnTick() {
    auto* stick = Stick();
    auto* view = _player->View();
    if (!stick || !view) return;
    auto* agent = view->Agent();
    if (stick->IsRayCasted) {
        if (stick->IsNewRayCasted) {
            stick->IsNewRayCasted = false;
            _destination = stick->RayCastHit.point;
            if (agent && !agent->SetDestination(_destination)) agent->ResetPath();
        }
        const Platform::Vector3 p = view->transform()->position();
        // Height is left out of the distance below: from (0, 1, 0) to (0.1, 0, 0) counts as 0.1,
        // within the 0.2 used when there is no config.
        const float reach = _config ? _config->DefaultPlayerDistanceTarget : 0.2f;
        // The agent ends where the ground lets it; having no path left is arriving too.
        const bool arrived =
            Platform::Vector3::Distance({p.x, 0, p.z}, {_destination.x, 0, _destination.z}) <= reach ||
            !agent || !agent->hasPath();
        if (arrived) {
            stick->IsRayCasted = false;
            stick->HideNavigationPointer();
            _player->SwitchToState(std::make_unique<PlayerIdleState>());
        }
    } else if (stick->IsTouched) {
        // Switched off so the agent stops steering; PlayerWalkState enables it again and clears
        // its path.
        if (agent) agent->SetEnabled(false);
        stick->HideNavigationPointer();
        _player->SwitchToState(std::make_unique<PlayerWalkState>());
    }
}

}  // namespace Game::Level
