/*
 * Runs the pet's behaviour as states that swap on timer ticks: hidden until a pet is equipped,
 * then idle, which picks the next errand by the action mode. Each errand subscribes its handler in
 * Initialize and removes it in Dispose, looks at its target again on each tick, and returns to
 * idle when done or when the target is no longer valid. Walking goes through the PetState helpers,
 * which share the figure's agent: idle turns it off, and StartWalking or WalkTo turns it on.
 */
#include "game/level/characters/pet/PetStates.h"

#include "game/level/characters/PlayerController.h"
#include "game/level/characters/guests/UnitController.h"
#include "game/level/characters/supplies/ItemUtilityView.h"
#include "game/level/characters/supplies/UtilityView.h"
#include "game/level/characters/vip/VIPController.h"
#include "game/level/places/rooms/RoomController.h"
#include "game/web3/SEIWalletManager.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"

namespace Game::Level {

using Platform::Vector3;

// ---- shared ----

Vector3 PetState::PlayerPosition() const {
    if (auto* buffs = _gameManager->Player.Buffs()) return buffs->GetPlayerPosition();
    return {};
}

float PetState::PlayerSpeed() const {
    // Uses the agent's live speed first, then the model's WalkSpeed when there is no view or
    // agent, then 5.0 with no player.
    if (auto* player = _gameManager->Player.get()) {
        if (auto* v = player->View())
            if (auto* agent = v->Agent()) return agent->speed;
        return player->Model.WalkSpeed;
    }
    return 5.0f;
}

float PetState::DistanceTo(Vector3 p) const {
    return Vector3::Distance(_pet->GetPosition(), p);
}

void PetState::StartWalking() {
    if (auto* u = _pet->UnitView()) {
        u->Walk(0);
        if (auto* agent = u->Agent()) agent->SetEnabled(true);
    }
}

void PetState::WalkTo(Vector3 p, float speed) {
    auto* u = _pet->UnitView();
    auto* agent = u ? u->Agent() : nullptr;
    if (!agent) return;
    if (!agent->enabled()) agent->SetEnabled(true);
    agent->speed = speed;
    // Handlers call this tick after tick, so a target within 0.01 of the current one keeps its
    // path instead of asking for a new one; the speed above is still updated.
    if (agent->hasPath() && Vector3::Distance(agent->destination(), p) < 0.01f) return;
    // A refused destination clears the path, so the pet does not go on towards an earlier target.
    if (!agent->SetDestination(p)) agent->ResetPath();
}

void PetState::BackToIdle() {
    _pet->SwitchToState(std::make_unique<PetIdleState>());
}

// ---- hidden ----

void PetHiddenState::Initialize() {
    if (auto* u = _pet->UnitView()) u->gameObject()->SetActive(false);
    _timer->ONE_SECOND_TICK() += {this, &PetHiddenState::CheckPetEquipped};
}

void PetHiddenState::Dispose() {
    _timer->ONE_SECOND_TICK() -= {this, &PetHiddenState::CheckPetEquipped};
    if (auto* u = _pet->UnitView()) u->gameObject()->SetActive(true);
    Game::Web3::SEIWalletManager::SwapPets();
}

void PetHiddenState::CheckPetEquipped() {
    // 0 counts as an equipped pet; only a negative value means there is none.
    if (Game::Web3::SEIWalletManager::EquippedPet() >= 0) BackToIdle();
}

// ---- idle ----

void PetIdleState::Initialize() {
    if (auto* u = _pet->UnitView()) {
        u->PlayIdleAnimation();
        if (auto* agent = u->Agent()) {
            // The path is dropped while the agent is still on, before it is disabled.
            agent->ResetPath();
            agent->SetEnabled(false);
        }
    }
    _timer->HALF_SECOND_TICK() += {this, &PetIdleState::HalfSecondTick};
}

void PetIdleState::Dispose() {
    _timer->HALF_SECOND_TICK() -= {this, &PetIdleState::HalfSecondTick};
}

void PetIdleState::HalfSecondTick() {
    switch (_pet->PetAction()) {
        case PetActionModes::FollowPlayer:
            // Following starts beyond 2.0 but ends only at 0.8 or nearer, so the pet does not
            // flicker between idle and walking: at 1.5 an idle pet stays and a walking one keeps
            // going.
            if (DistanceTo(PlayerPosition()) > 2.0f) _pet->SwitchToState(std::make_unique<PetWalkState>());
            break;
        case PetActionModes::CollectCoins:
            _pet->CheckCollectCash();
            break;
        case PetActionModes::ServeRequestVIP:
            // A VIP whose popup is open is the player's to answer.
            if (AutoPlay::CanWelcomeVIP(*_gameManager))
                _pet->SwitchToState(std::make_unique<PetWelcomeVIPState>());
            else
                _pet->CheckTakeRequest();
            break;
    }
}

// ---- following ----

void PetWalkState::Initialize() {
    StartWalking();
    _timer->TICK() += {this, &PetWalkState::OnTick};
}

void PetWalkState::Dispose() {
    _timer->TICK() -= {this, &PetWalkState::OnTick};
}

void PetWalkState::OnTick() {
    const Vector3 player = PlayerPosition();
    const float d = DistanceTo(player);
    if (d > 0.8f) {
        // At a player speed of 5, a pet 4.0 behind walks at 9 and one 2.0 behind at 5.
        WalkTo(player, d > 3.0f ? PlayerSpeed() * 1.8f : PlayerSpeed());
        return;
    }
    BackToIdle();
}

// ---- cash ----

void PetCollectCashState::Initialize() {
    StartWalking();
    _timer->HALF_SECOND_TICK() += {this, &PetCollectCashState::HalfSecondTick};
}

void PetCollectCashState::Dispose() {
    _timer->HALF_SECOND_TICK() -= {this, &PetCollectCashState::HalfSecondTick};
}

void PetCollectCashState::HalfSecondTick() {
    if (!_cashPileView || !_cashPileController) {
        BackToIdle();
        return;
    }
    auto* model = _cashPileController->Model();
    // Checked on every tick, so a pile emptied while the pet is on its way ends the errand.
    if (model && model->Cash > 0) {
        const Vector3 pile = _cashPileView->transform()->position();
        if (DistanceTo(pile) > 2.0f) {
            WalkTo(pile, PlayerSpeed());
            return;
        }
        AutoPlay::CollectPile(*_gameManager, {_cashPileController, _cashPileView});
    }
    BackToIdle();
}

// ---- requests ----

bool PetTakeRequestState::RequestOpen() const {
    // The room must still hold this same guest; the request counts as closed once another unit has
    // the room.
    return _unitController && _unitController->haveRequest && _roomController &&
           _roomController->customerUnit == _unitController;
}

void PetTakeRequestState::Initialize() {
    StartWalking();
    // Searched again on entry; without a result the pair from the constructor stays and
    // RequestOpen rules on it at the first tick.
    if (auto choice = AutoPlay::FindRequest(*_gameManager); choice.room) {
        _unitController = choice.guest;
        _roomController = choice.room;
    }
    const UtilityView* supplies = _levelView ? _levelView->GetView<UtilityView>() : nullptr;
    _itemUtilityView = _roomController ? AutoPlay::SupplyFor(supplies, *_roomController) : nullptr;
    _timer->HALF_SECOND_TICK() += {this, &PetTakeRequestState::HalfSecondTickGetRequest};
}

void PetTakeRequestState::Dispose() {
    // The errand may be on either leg or in the wait between them, so both handlers go, and
    // dropping _life makes a late callback do nothing.
    _timer->HALF_SECOND_TICK() -= {this, &PetTakeRequestState::HalfSecondTickGetRequest};
    _timer->HALF_SECOND_TICK() -= {this, &PetTakeRequestState::HalfSecondTickServeRequest};
    if (_wait) _wait->Kill();
    _wait = nullptr;
    _life.reset();
    _atSupply = false;
}

void PetTakeRequestState::HalfSecondTickGetRequest() {
    if (!_itemUtilityView || !RequestOpen()) {
        BackToIdle();
        return;
    }
    if (DistanceTo(_itemUtilityView->Position()) > 0.8f) {
        WalkTo(_itemUtilityView->Position(), PlayerSpeed());
        return;
    }
    // Unsubscribed before the wait, or the next half-second tick could start a second one.
    _timer->HALF_SECOND_TICK() -= {this, &PetTakeRequestState::HalfSecondTickGetRequest};
    _atSupply = true;
    std::weak_ptr<int> life = _life;
    _wait = Platform::Tweening::TweenManager::Instance().DelayedCall(
        0.5f,
        [this, life] {
            // The token is tested first, because the state's own fields may be read only while it
            // still exists.
            if (life.expired() || _pet->CurrentState() != this) return;
            _atSupply = false;
            _timer->HALF_SECOND_TICK() += {this, &PetTakeRequestState::HalfSecondTickServeRequest};
        },
        true);
}

void PetTakeRequestState::HalfSecondTickServeRequest() {
    auto* spot = _roomController ? _roomController->ItemRequestController() : nullptr;
    if (!RequestOpen() || !spot) {
        BackToIdle();
        return;
    }
    const Vector3 aim = spot->AimPosition();
    if (DistanceTo(aim) > 2.0f) {
        WalkTo(aim, PlayerSpeed());
        return;
    }
    // The pet goes idle whatever comes of this; a request still open can be found again by a later
    // idle tick.
    _gameManager->FirePlayerTryFulfillRequest(spot);
    BackToIdle();
}

// ---- the VIP ----

void PetWelcomeVIPState::Initialize() {
    StartWalking();
    _timer->HALF_SECOND_TICK() += {this, &PetWelcomeVIPState::HalfSecondTick};
}

void PetWelcomeVIPState::Dispose() {
    _timer->HALF_SECOND_TICK() -= {this, &PetWelcomeVIPState::HalfSecondTick};
}

void PetWelcomeVIPState::HalfSecondTick() {
    auto* vip = _gameManager->VIPCustomer;
    if (vip && vip->CanBeWelcomed()) {
        auto* unit = vip->UnitView();
        // A VIP without a figure is sought at its InitialPosition.
        const Vector3 at = unit ? unit->transform()->position() : vip->InitialPosition;
        if (DistanceTo(at) > 0.8f) {
            WalkTo(at, PlayerSpeed());
            return;
        }
        vip->Welcome();
    }
    BackToIdle();
}

}  // namespace Game::Level
