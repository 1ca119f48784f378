#include "game/level/characters/staff/CleanerStates.h"

#include "game/level/characters/PlayerController.h"
#include "game/level/places/entities/PurchaseProgress.h"
#include "game/level/places/entities/SteppedPayment.h"
#include "kit/audio/AudioManager.h"
#include "kit/core/Log.h"

namespace Game::Level {

namespace {
Platform::NavMeshAgent* AgentOf(CleanerController& cleaner) {
    auto* view = cleaner.View();
    auto* unit = view ? view->GetUnitView() : nullptr;
    return unit ? unit->Agent() : nullptr;
}
Unit::UnitView* UnitOf(CleanerController& cleaner) {
    auto* view = cleaner.View();
    return view ? view->GetUnitView() : nullptr;
}
}  // namespace

bool CleanerState::FindUsedItem(ItemController* skip) {
    auto* view = _cleaner->View();
    const ItemType type = view ? view->TargetItem() : ItemType::Clean;
    ItemController* found = _gameManager->FindUsedItemWithType(_cleaner->Model.Area, type, skip);
    if (!found) return false;
    _cleaner->SwitchToState(std::make_unique<CleanerWalkToItemState>(found));
    return true;
}

void CleanerState::ShowFigure(bool shown) {
    if (auto* unit = UnitOf(*_cleaner)) unit->gameObject()->SetActive(shown);
}

// ---- start, hidden, for hire ----

void CleanerInitializeState::Initialize() {
    const int progress = _gameManager->Model->LoadProgress();
    if (_cleaner->Model.IsPurchased && AreaBought())
        _cleaner->SwitchToState(std::make_unique<CleanerIdleState>());
    else if (!_cleaner->Model.IsPurchased && Purchasable(progress))
        _cleaner->SwitchToState(std::make_unique<CleanerReadyToPurchaseState>());
    else
        _cleaner->SwitchToState(std::make_unique<CleanerHiddenState>());
}

void CleanerHiddenState::Initialize() {
    ShowFigure(false);
    if (auto* hud = _cleaner->View() ? _cleaner->View()->HudView() : nullptr) hud->Show(false);
    _cleaner->Model.IsLocked = false;
    _gameManager->PROGRESS_CHANGED() += {this, &CleanerHiddenState::OnProgressChanged};
    _gameManager->AREA_PURCHASED() += {this, &CleanerHiddenState::OnAreaPurchased};
}

void CleanerHiddenState::OnProgressChanged(int progress) {
    if (!Purchasable(progress)) return;
    if (_cleaner->Model.IsPurchased)
        _cleaner->SwitchToState(std::make_unique<CleanerIdleState>());
    else
        _cleaner->SwitchToState(std::make_unique<CleanerReadyToPurchaseState>());
}

void CleanerHiddenState::OnAreaPurchased(AreaController* area) {
    if (area && area->Number == _cleaner->Model.Area) OnProgressChanged(_gameManager->Model->LoadProgress());
}

void CleanerHiddenState::Dispose() {
    _gameManager->PROGRESS_CHANGED() -= {this, &CleanerHiddenState::OnProgressChanged};
    _gameManager->AREA_PURCHASED() -= {this, &CleanerHiddenState::OnAreaPurchased};
}

void CleanerReadyToPurchaseState::Initialize() {
    if (auto* hud = _cleaner->View() ? _cleaner->View()->HudView() : nullptr) {
        hud->Show(true);
        hud->ReadyToPuchase();
        hud->OnModelChanged(_cleaner->Model);
    }
    _cleaner->Model.IsLocked = true;
    ShowFigure(false);
    ItemController* spot = _cleaner->BuySpot();
    spot->PLAYER_ON_ITEM() += {this, &CleanerReadyToPurchaseState::PlayerOnItem};
    spot->ON_PLAYER_UNLOCK_GEM() += {this, &CleanerReadyToPurchaseState::Unlock};
    _gameManager->AddItem(spot);
    _timer->TICK() += {this, &CleanerReadyToPurchaseState::OnTick};
    if (auto remaining = PurchaseProgress::LoadRemaining(*_gameManager->Model, _cleaner->Model.ID,
                                                         _cleaner->Model.initPricePurchase))
        _cleaner->Model.PricePurchase = *remaining;
}

void CleanerReadyToPurchaseState::PlayerOnItem(ItemController* spot) {
    if (_purchased) return;
    auto& model = _cleaner->Model;
    const int before = model.PricePurchase;
    const bool done =
        SteppedPayment::Step(*_gameManager, *spot, model.PricePurchase, _isPlaySFX, spot->GetPosition());
    if (model.PricePurchase == before) return;
    PurchaseProgress::SaveRemaining(*_gameManager->Model, model.ID, model.PricePurchase);
    model.SetChanged();
    if (auto* hud = _cleaner->View() ? _cleaner->View()->HudView() : nullptr) hud->OnModelChanged(model);
    if (done) Unlock(spot);
}

void CleanerReadyToPurchaseState::Unlock(ItemController*) {
    if (_purchased) return;
    _purchased = true;
    _cleaner->Model.PricePurchase = 0;
    if (auto* player = _gameManager->Player.get()) player->Pause();
    _gameManager->RemoveItem(_cleaner->BuySpot());
    _pendingTimer = 0.275f;
}

void CleanerReadyToPurchaseState::OnTick() {
    if (_pendingTimer < 0) return;
    _pendingTimer -= static_cast<float>(_timer->DeltaTime());
    if (_pendingTimer > 0) return;
    _pendingTimer = -1;
    auto& model = _cleaner->Model;
    _gameManager->Model->SavePlaceIsPurchased(model.ID);
    PurchaseProgress::Clear(*_gameManager->Model, model.ID);
    model.IsPurchased = _gameManager->Model->LoadPlaceIsPurchased(model.ID);
    if (auto* audio = Game::Audio::AudioManager::Instance()) audio->PlaySFX("sfx_staff");
    _cleaner->SwitchToState(std::make_unique<CleanerIdleState>());
}

void CleanerReadyToPurchaseState::Dispose() {
    ItemController* spot = _cleaner->BuySpot();
    spot->PLAYER_ON_ITEM() -= {this, &CleanerReadyToPurchaseState::PlayerOnItem};
    spot->ON_PLAYER_UNLOCK_GEM() -= {this, &CleanerReadyToPurchaseState::Unlock};
    _timer->TICK() -= {this, &CleanerReadyToPurchaseState::OnTick};
    _gameManager->RemoveItem(spot);
}

// ---- the working cycle ----

void CleanerIdleState::Initialize() {
    if (auto* hud = _cleaner->View() ? _cleaner->View()->HudView() : nullptr) hud->Show(false);
    _cleaner->Model.IsLocked = false;
    ShowFigure(true);
    if (auto* unit = UnitOf(*_cleaner)) {
        unit->transform()->SetEulerAngles({0, 180, 0});
        if (auto* agent = unit->Agent()) {
            agent->ResetPath();
            agent->SetEnabled(false);
        }
        unit->SetLayerWeight(0);
        unit->PlayIdleAnimation();
    }
    _gameManager->ITEM_ADDED() += {this, &CleanerIdleState::OnItemAdded};
    FindUsedItem(nullptr);
}

void CleanerIdleState::Dispose() {
    _gameManager->ITEM_ADDED() -= {this, &CleanerIdleState::OnItemAdded};
}

void CleanerWalkState::Initialize() {
    if (auto* unit = UnitOf(*_cleaner)) {
        unit->Walk(0);
        if (auto* agent = unit->Agent()) {
            agent->SetEnabled(true);
            agent->speed = _cleaner->GetSpeedBuffCheck();
            agent->SetDestination(_endPosition);
        }
    }
    _timer->TICK() += {this, &CleanerWalkState::OnTick};
}

void CleanerWalkState::OnTick() {
    auto* unit = UnitOf(*_cleaner);
    if (!unit) return;
    auto* agent = unit->Agent();
    const float threshold = _config ? _config->DefaultDistanceTarget : 0.2f;
    const bool pathDone = agent && !agent->hasPath();
    if (Platform::Vector3::Distance(unit->transform()->position(), _endPosition) <= threshold || pathDone)
        OnReachDistance();
}

void CleanerWalkState::Dispose() {
    _timer->TICK() -= {this, &CleanerWalkState::OnTick};
}

void CleanerWalkToItemState::Initialize() {
    CleanerWalkState::Initialize();
    _item->ON_PLAYER_CLEANING_ITEM() += {this, &CleanerWalkToItemState::OnPlayerCleaning};
}

void CleanerWalkToItemState::OnPlayerCleaning(ItemController*) {
    auto* agent = AgentOf(*_cleaner);
    if (agent) agent->SetIsStopped(true);
    if (FindUsedItem(_item)) return;
    if (agent) agent->SetIsStopped(false);
}

void CleanerWalkToItemState::OnReachDistance() {
    _gameManager->RemoveItem(_item);
    _cleaner->SwitchToState(std::make_unique<CleanerCleaningState>(_item));
}

void CleanerWalkToItemState::Dispose() {
    _item->ON_PLAYER_CLEANING_ITEM() -= {this, &CleanerWalkToItemState::OnPlayerCleaning};
    CleanerWalkState::Dispose();
}

void CleanerCleaningState::Initialize() {
    if (auto* unit = UnitOf(*_cleaner)) {
        if (auto* agent = unit->Agent()) {
            agent->ResetPath();
            agent->SetEnabled(false);
        }
        unit->Clean();
    }
    _timer->TICK() += {this, &CleanerCleaningState::OnTick};
}

void CleanerCleaningState::OnTick() {
    auto& model = _item->Model();
    model.Duration -= static_cast<float>(_timer->DeltaTime()) * _cleaner->Cleaner()->CleaningSpeed;
    model.SetChanged();
    if (model.Duration > 0) return;
    // The room hears of it first (it may switch itself to available), then the cleaner goes home.
    CleanerController* cleaner = _cleaner;
    _item->FireItemFinished();
    cleaner->SwitchToState(std::make_unique<CleanerWalkHomeState>(cleaner->InitialPosition));
}

void CleanerCleaningState::Dispose() {
    _timer->TICK() -= {this, &CleanerCleaningState::OnTick};
}

void CleanerWalkHomeState::Initialize() {
    CleanerWalkState::Initialize();
    _gameManager->ITEM_ADDED() += {this, &CleanerWalkHomeState::OnItemAdded};
    FindUsedItem(nullptr);
}

void CleanerWalkHomeState::OnReachDistance() {
    _cleaner->SwitchToState(std::make_unique<CleanerIdleState>());
}

void CleanerWalkHomeState::Dispose() {
    _gameManager->ITEM_ADDED() -= {this, &CleanerWalkHomeState::OnItemAdded};
    CleanerWalkState::Dispose();
}

}  // namespace Game::Level
