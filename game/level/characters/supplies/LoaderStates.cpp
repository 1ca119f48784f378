#include "game/level/characters/supplies/LoaderStates.h"

#include <cmath>

#include "game/level/places/entities/SteppedPayment.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

using Platform::Vector3;

bool LoaderStateBase::Purchasable(int progress) const {
    return EntityUpdatableController::IsPurchasable(_gameManager->IsAreaUnlocked(_loader->Model.Area),
                                                    progress, _loader->TargetPurchaseProgress);
}

void LoaderInitializeState::Initialize() {
    if (_loader->Model.IsPurchased && _gameManager->IsAreaUnlocked(_loader->Model.Area)) {
        _loader->Idle();
        _loader->FireStaffPurchased();
    } else if (Purchasable(_gameManager->Model->LoadProgress())) {
        _loader->ReadyToPurchase();
    } else {
        _loader->Hidden();
    }
}

void LoaderHiddenState::Initialize() {
    if (auto* view = _loader->View()) view->gameObject()->SetActive(false);
    _gameManager->PROGRESS_CHANGED() += {this, &LoaderHiddenState::OnProgressChanged};
    _gameManager->AREA_PURCHASED() += {this, &LoaderHiddenState::OnAreaPurchased};
    _subscribed = true;
}

void LoaderHiddenState::Dispose() {
    if (!_subscribed) return;
    _subscribed = false;
    _gameManager->PROGRESS_CHANGED() -= {this, &LoaderHiddenState::OnProgressChanged};
    _gameManager->AREA_PURCHASED() -= {this, &LoaderHiddenState::OnAreaPurchased};
}

void LoaderHiddenState::OnProgressChanged(int progress) {
    if (Purchasable(progress)) _loader->ReadyToPurchase();
}

void LoaderHiddenState::OnAreaPurchased(AreaController* area) {
    if (area && area->Number == _loader->Model.Area && Purchasable(_gameManager->Model->LoadProgress()))
        _loader->ReadyToPurchase();
}

void LoaderReadyToPurchaseState::Initialize() {
    // The character waits out of sight; only his buy spot shows.
    if (auto* view = _loader->View()) {
        view->gameObject()->SetActive(true);
        if (auto* body = view->Body()) body->SetActive(false);
    }
    auto* spot = _loader->ItemBuyUpdate();
    if (!spot) return;
    spot->PLAYER_ON_ITEM() += {this, &LoaderReadyToPurchaseState::OnPlayerOnItem};
    _gameManager->AddItem(spot);
    _subscribed = true;
}

void LoaderReadyToPurchaseState::Dispose() {
    if (!_subscribed) return;
    _subscribed = false;
    auto* spot = _loader->ItemBuyUpdate();
    spot->PLAYER_ON_ITEM() -= {this, &LoaderReadyToPurchaseState::OnPlayerOnItem};
    _gameManager->RemoveItem(spot);
}

void LoaderReadyToPurchaseState::OnPlayerOnItem(ItemController* spot) {
    if (_purchased) return;
    const Vector3 target = spot->GetPosition();
    if (!SteppedPayment::Step(*_gameManager, *spot, _loader->Model.PricePurchase, _isPlaySFX, target)) return;
    _purchased = true;
    _gameManager->Model->SavePlaceIsPurchased(_loader->Model.ID);
    _loader->Model.IsPurchased = true;
    _loader->Idle();
    _loader->FireStaffPurchased();
}

void LoaderIdleState::Initialize() {
    if (auto* view = _loader->View()) {
        view->gameObject()->SetActive(true);
        if (auto* body = view->Body()) body->SetActive(true);
        view->transform()->SetEulerAngles({0, 180, 0});
    }
}

void LoaderArrivedToUtilityState::Initialize() {
    _loader->FireStaffArrivedToUtility();
}

float LoaderWalkState::ReachDistance() const {
    auto* config = _gameManager ? &_gameManager->Config() : nullptr;
    return config ? config->DefaultDistanceTarget : 0.2f;
}

float LoaderWalkToTableState::ReachDistance() const {
    auto* config = _gameManager ? &_gameManager->Config() : nullptr;
    return config ? config->TableItemRadius : 1.5f;
}

void LoaderWalkState::Initialize() {
    if (auto* view = _loader->View()) {
        view->gameObject()->SetActive(true);
        if (auto* body = view->Body()) body->SetActive(true);
    }
    _timer->TICK() += {this, &LoaderWalkState::OnTick};
    _subscribed = true;
}

void LoaderWalkState::Dispose() {
    if (_subscribed) _timer->TICK() -= {this, &LoaderWalkState::OnTick};
    _subscribed = false;
}

void LoaderWalkState::OnTick() {
    Vector3 p = _loader->GetPosition();
    Vector3 to = _endPosition - p;
    to.y = 0;
    const float distance = to.magnitude();
    const float reach = ReachDistance();
    if (distance > reach) {
        const float step = _loader->GetSpeedBuffCheck() * static_cast<float>(_timer->DeltaTime());
        const Vector3 dir = to * (1.0f / distance);
        p = p + dir * std::min(step, distance);
        _loader->SetPosition(p);
        if (auto* view = _loader->View())
            view->transform()->SetEulerAngles({0, std::atan2(dir.x, dir.z) * 57.29578f, 0});
    }
    // Repeats every frame while within reach, until the next order replaces this walk.
    if (Vector3::Distance({p.x, 0, p.z}, {_endPosition.x, 0, _endPosition.z}) <= reach) OnReachDistance();
}

}  // namespace Game::Level
