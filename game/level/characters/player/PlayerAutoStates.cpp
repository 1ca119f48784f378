/*
 * Runs automatic play as a loop of states driven by timer events. The hub picks a job and switches
 * to its task state; that state re-checks its target on each tick, walks until it is in reach,
 * acts once and builds a new hub. Input is polled on TICK by the shared base, so the user can
 * break in during any of these tasks. Handlers added in Initialize are removed in Dispose, and a
 * switch ends the running state, so code returns right after it. PlayerAutoMoveState stands
 * outside the loop and ends in the idle state.
 */
#include "game/level/characters/player/PlayerAutoStates.h"

#include "game/level/characters/guests/UnitController.h"
#include "game/level/characters/player/PlayerIdleState.h"
#include "game/level/characters/player/PlayerWalkRayCastState.h"
#include "game/level/characters/player/PlayerWalkState.h"
#include "game/level/characters/supplies/ItemUtilityView.h"
#include "game/level/characters/vip/VIPController.h"
#include "game/level/places/rooms/RoomController.h"
#include "kit/core/Log.h"
#include "platform/tween/TweenManager.h"

namespace Game::Level {

using Platform::Vector3;

// ---- the hub ----

void PlayerAutoState::Initialize() {
    PlayerAutoTaskState::Initialize();
    if (auto* v = _player->View()) {
        v->SetLayerWeight(0);
        v->PlayIdleAnimation();
        // The hub stands still, so the agent goes off here; StartWalking turns it on again for the
        // next task.
        if (auto* agent = v->Agent()) agent->SetEnabled(false);
    }
    _timer->HALF_SECOND_TICK() += {this, &PlayerAutoState::HalfSecondTick};
}

void PlayerAutoState::Dispose() {
    PlayerAutoTaskState::Dispose();
    _timer->HALF_SECOND_TICK() -= {this, &PlayerAutoState::HalfSecondTick};
}

void PlayerAutoState::HalfSecondTick() {
    // Later steps replace earlier ones: the VIP before a request, a request before cash.
    PlayerController* player = _player;
    GameManager* gm = _gameManager;
    if (AutoPlay::CanWelcomeVIP(*gm)) {
        player->SwitchToState(std::make_unique<PlayerWelcomeVIPState>());
        return;
    }
    // Each choice that switches ends this state: nothing after it may touch this object.
    if (player->CheckTakeRequest()) return;
    player->CheckCollectCash();
}

// ---- task states ----

void PlayerAutoTaskState::Initialize() {
    _timer->TICK() += {this, &PlayerAutoTaskState::CheckUserInput};
}

void PlayerAutoTaskState::Dispose() {
    _timer->TICK() -= {this, &PlayerAutoTaskState::CheckUserInput};
}

// A touch wins over a tap when both are set. On a touch the agent is switched off first, so its
// path cannot keep moving the player against the stick.
void PlayerAutoTaskState::CheckUserInput() {
    auto* stick = _gameView ? _gameView->Joystick() : nullptr;
    if (!stick) return;
    if (stick->IsTouched) {
        if (auto* v = _player->View())
            if (auto* agent = v->Agent()) agent->SetEnabled(false);
        _player->SwitchToState(std::make_unique<PlayerWalkState>());
    } else if (stick->IsRayCasted) {
        _player->SwitchToState(std::make_unique<PlayerWalkRayCastState>());
    }
}

void PlayerAutoTaskState::StartWalking() {
    if (auto* v = _player->View()) {
        v->Walk(0);
        if (auto* agent = v->Agent()) agent->SetEnabled(true);
    }
}

// Called again on each tick while the target is out of reach. A path to within 0.01 of the same
// point is kept rather than computed anew; a target that has moved 0.5 gets a new one. If the
// agent refuses the destination, the old path is dropped so that he does not walk on to the
// previous target.
void PlayerAutoTaskState::WalkTo(Vector3 destination) {
    auto* v = _player->View();
    auto* agent = v ? v->Agent() : nullptr;
    if (!agent) return;
    if (!agent->enabled()) agent->SetEnabled(true);
    if (agent->hasPath() && Vector3::Distance(agent->destination(), destination) < 0.01f) return;
    if (!agent->SetDestination(destination)) agent->ResetPath();
}

float PlayerAutoTaskState::DistanceTo(Vector3 p) const {
    return Vector3::Distance(_player->GetPlayerPosition(), p);
}

// The new hub makes no choice on entry; it waits for its first half-second tick, so the player
// pauses briefly between tasks.
void PlayerAutoTaskState::BackToAuto() {
    _player->SwitchToState(std::make_unique<PlayerAutoState>());
}

void PlayerCollectCashState::Initialize() {
    PlayerAutoTaskState::Initialize();
    StartWalking();
    _timer->HALF_SECOND_TICK() += {this, &PlayerCollectCashState::HalfSecondTick};
}

void PlayerCollectCashState::Dispose() {
    PlayerAutoTaskState::Dispose();
    _timer->HALF_SECOND_TICK() -= {this, &PlayerCollectCashState::HalfSecondTick};
}

void PlayerCollectCashState::HalfSecondTick() {
    if (!_cashPileView || !_cashPileController) {
        BackToAuto();
        return;
    }
    auto* model = _cashPileController->Model();
    // The cash is read again on each tick, as the pile may be emptied during the walk; then he
    // returns to the hub without collecting.
    if (model && model->Cash > 0) {
        const Vector3 pile = _cashPileView->transform()->position();
        // Within 2 units counts as reached: at 2.5 he walks on, at 1.8 he collects on this tick.
        if (DistanceTo(pile) > 2.0f) {
            WalkTo(pile);
            return;
        }
        AutoPlay::CollectPile(*_gameManager, {_cashPileController, _cashPileView});
    }
    BackToAuto();
}

// True only while the same guest still occupies the room. If another guest has taken the room, the
// pointers differ and the task ends even though the first guest's flag may still be set.
bool PlayerTakeRequestState::RequestOpen() const {
    return _unitController && _unitController->haveRequest && _roomController &&
           _roomController->customerUnit == _unitController;
}

void PlayerTakeRequestState::Initialize() {
    PlayerAutoTaskState::Initialize();
    StartWalking();
    // A fresh search replaces the guest and room given to the constructor; those stay only when
    // the search finds none. The supply spot must be looked up afterwards, because it depends on
    // the final room.
    if (auto choice = AutoPlay::FindRequest(*_gameManager); choice.room) {
        _unitController = choice.guest;
        _roomController = choice.room;
    }
    _itemUtilityView = _roomController ? AutoPlay::SupplyFor(*_gameManager, *_roomController) : nullptr;
    _timer->HALF_SECOND_TICK() += {this, &PlayerTakeRequestState::HalfSecondTickGetRequest};
}

void PlayerTakeRequestState::Dispose() {
    PlayerAutoTaskState::Dispose();
    _timer->HALF_SECOND_TICK() -= {this, &PlayerTakeRequestState::HalfSecondTickGetRequest};
    // Either phase may be running when the state ends, so both handlers are removed.
    _timer->HALF_SECOND_TICK() -= {this, &PlayerTakeRequestState::HalfSecondTickServeRequest};
    if (_wait) _wait->Kill();
    _wait = nullptr;
    // Expires the weak pointer held by the delayed call, so a late callback returns before it
    // reads any member.
    _life.reset();
    // Leaving during the pick-up wait would otherwise keep the idle flag set while he walks.
    _player->isIdle = false;
}

void PlayerTakeRequestState::HalfSecondTickGetRequest() {
    if (!_itemUtilityView || !RequestOpen()) {
        BackToAuto();
        return;
    }
    if (DistanceTo(_itemUtilityView->Position()) > 0.8f) {
        WalkTo(_itemUtilityView->Position());
        return;
    }
    // Unsubscribed before the wait starts, or the next tick would start a second one. Until the
    // callback runs, neither phase handler is active, but the stick is still polled.
    _timer->HALF_SECOND_TICK() -= {this, &PlayerTakeRequestState::HalfSecondTickGetRequest};
    // The supply module fills the idle player meanwhile.
    _player->isIdle = true;
    std::weak_ptr<int> life = _life;
    _wait = Platform::Tweening::TweenManager::Instance().DelayedCall(
        kPickUpWaitSeconds,
        [this, life] {
            // The expiry test must come first: it reads only the captured copy, while the second
            // test reads members of the state.
            if (life.expired() || _player->CurrentState() != this) return;
            _player->isIdle = false;
            _timer->HALF_SECOND_TICK() += {this, &PlayerTakeRequestState::HalfSecondTickServeRequest};
        },
        true);
}

void PlayerTakeRequestState::HalfSecondTickServeRequest() {
    // The request is checked again on each tick, because it can close while the supply is being
    // carried over.
    if (!RequestOpen()) {
        BackToAuto();
        return;
    }
    auto* spot = _roomController->ItemRequestController();
    if (!spot) {
        BackToAuto();
        return;
    }
    const Vector3 aim = spot->AimPosition();
    if (DistanceTo(aim) > 2.0f) {
        WalkTo(aim);
        return;
    }
    // The result of the attempt is not examined here. If the request is still open afterwards, the
    // hub can choose it again.
    _gameManager->FirePlayerTryFulfillRequest(spot);
    BackToAuto();
}

void PlayerWelcomeVIPState::Initialize() {
    PlayerAutoTaskState::Initialize();
    StartWalking();
    _timer->HALF_SECOND_TICK() += {this, &PlayerWelcomeVIPState::HalfSecondTick};
}

void PlayerWelcomeVIPState::Dispose() {
    PlayerAutoTaskState::Dispose();
    _timer->HALF_SECOND_TICK() -= {this, &PlayerWelcomeVIPState::HalfSecondTick};
}

void PlayerWelcomeVIPState::HalfSecondTick() {
    // The VIP is read anew on each tick, so one who has gone or can no longer be welcomed sends
    // the player back to the hub. Without a unit view, his initial position is the target.
    auto* vip = _gameManager->VIPCustomer;
    if (vip && vip->CanBeWelcomed()) {
        auto* unit = vip->UnitView();
        const Vector3 at = unit ? unit->transform()->position() : vip->InitialPosition;
        if (DistanceTo(at) > kReach) {
            WalkTo(at);
            return;
        }
        vip->Welcome();
    }
    BackToAuto();
}

// ---- walking to a point ----

void PlayerAutoMoveState::Initialize() {
    PlayerFindEntityState::Initialize();
    if (auto* v = _player->View()) {
        if (auto* agent = v->Agent()) {
            agent->SetEnabled(true);
            agent->speed = _player->Model.WalkSpeed;
            if (!agent->SetDestination(_destination)) agent->ResetPath();
        }
        v->Walk(CarriedCount());
    }
    _timer->TICK() += {this, &PlayerAutoMoveState::OnTick};
    Game::Log::Info("[AutoPlay] PlayerAutoMoveState: Moving to (" + std::to_string(_destination.x) + ", " +
                    std::to_string(_destination.y) + ", " + std::to_string(_destination.z) + ")");
}

void PlayerAutoMoveState::Dispose() {
    PlayerFindEntityState::Dispose();
    _timer->TICK() -= {this, &PlayerAutoMoveState::OnTick};
}

void PlayerAutoMoveState::OnTick() {
    auto* v = _player->View();
    auto* agent = v ? v->Agent() : nullptr;
    // Arrival is tested before input, so a touch in the arrival frame still leads to the idle
    // state first, which reads the stick itself.
    const float d = Vector3::Distance(_player->GetPlayerPosition(), _destination);
    auto* stick = Stick();
    if (d <= _arrivalDistance) {
        Game::Log::Info(
            "[AutoPlay] PlayerAutoMoveState: Arrived at destination (distance: " + std::to_string(d) + ")");
        // The agent is left on here, since PlayerIdleState clears its path and turns it off.
        _player->SwitchToState(std::make_unique<PlayerIdleState>());
    } else if (agent && !agent->pathPending() && agent->remainingDistance() <= _arrivalDistance) {
        Game::Log::Info("[AutoPlay] PlayerAutoMoveState: NavMesh arrived (remainingDistance: " +
                        std::to_string(agent->remainingDistance()) + ")");
        _player->SwitchToState(std::make_unique<PlayerIdleState>());
    } else if (stick && stick->IsTouched) {
        Game::Log::Info("[AutoPlay] PlayerAutoMoveState: User took control (touch)");
        if (agent) agent->SetEnabled(false);
        _player->SwitchToState(std::make_unique<PlayerWalkState>());
    } else if (stick && stick->IsRayCasted) {
        Game::Log::Info("[AutoPlay] PlayerAutoMoveState: User took control (raycast)");
        _player->SwitchToState(std::make_unique<PlayerWalkRayCastState>());
    }
}

}  // namespace Game::Level
