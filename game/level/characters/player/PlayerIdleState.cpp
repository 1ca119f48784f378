/*
 * Halts the player and decides what he does next. Each frame the stick can send him walking; on
 * the slower tick the nearest used spot is fetched and its type selects the state that takes over.
 * Types without a case, and work spots with no time left, leave him idle.
 */
#include "game/level/characters/player/PlayerIdleState.h"

#include "game/level/characters/player/PlayerCleaningState.h"
#include "game/level/characters/player/PlayerElevatorState.h"
#include "game/level/characters/player/PlayerOnItemState.h"
#include "game/level/characters/player/PlayerReceptionState.h"
#include "game/level/characters/player/PlayerWakeUnitUpState.h"
#include "game/level/characters/player/PlayerWalkRayCastState.h"
#include "game/level/characters/player/PlayerWalkState.h"

namespace Game::Level {

void PlayerIdleState::Initialize() {
    PlayerFindEntityState::Initialize();
    if (auto* v = _player->View()) {
        if (auto* agent = v->Agent()) {
            // The path is dropped before the agent goes off, so no old route remains for a later
            // state that turns it on.
            agent->ResetPath();
            agent->SetEnabled(false);
        }
        v->SetLayerWeight(CarriedCount());
        v->PlayIdleAnimation();
    }
    _player->FireIdle();
    // Other code reads this flag to tell that the player stands still, so Dispose must clear it on
    // every way out.
    _player->isIdle = true;
    _timer->TICK() += {this, &PlayerIdleState::OnTick};
}

void PlayerIdleState::Dispose() {
    PlayerFindEntityState::Dispose();
    _player->isIdle = false;
    _timer->TICK() -= {this, &PlayerIdleState::OnTick};
}

void PlayerIdleState::OnTick() {
    auto* stick = Stick();
    if (!stick) return;
    if (stick->IsTouched)
        _player->SwitchToState(std::make_unique<PlayerWalkState>());
    else if (stick->IsRayCasted)
        _player->SwitchToState(std::make_unique<PlayerWalkRayCastState>());
}

// The base class subscribes this virtual method, so the override runs without a subscription of
// its own; adding one would run it twice per tick.
void PlayerIdleState::OnHalfSecondTick() {
    PlayerFindEntityState::OnHalfSecondTick();
    // Only the current state may switch the player, so a state that has been replaced stops here.
    if (_player->CurrentState() != this) return;
    ItemController* spot = _gameManager->FindClosestUsedItem();
    if (!spot) return;
    switch (spot->Type) {
        case ItemType::BuyUpdate:
        case ItemType::Bonus:
        case ItemType::VIP:
            _player->SwitchToState(std::make_unique<PlayerOnItemState>(spot));
            break;
        case ItemType::ShowHud:
            _player->SwitchToState(std::make_unique<PlayerElevatorState>(spot));
            break;
        case ItemType::Clean:
        case ItemType::FishFootMassageClean:
            // Only the nearest spot's remaining work is tested: at 0 nothing starts, at 2.5
            // cleaning starts with the whole group of used spots of that type.
            if (spot->Model().Duration > 0)
                _player->SwitchToState(std::make_unique<PlayerCleaningState>(
                    _gameManager->FindClosestUsedItemsOfType(spot->Type)));
            break;
        case ItemType::ReceptionDesk:
        case ItemType::ReceptionCar:
            if (spot->Model().Duration > 0)
                _player->SwitchToState(std::make_unique<PlayerReceptionState>(spot));
            break;
        case ItemType::UnitSleep:
            // A guest whose waking is already done (or was never set) is not woken again.
            if (spot->Model().Duration > 0)
                _player->SwitchToState(std::make_unique<PlayerWakeUnitUpState>(spot));
            break;
        default:
            break;
    }
}

}  // namespace Game::Level
