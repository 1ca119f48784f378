/*
 * Moves the supply room from the decision at load to hidden or bought, and from hidden to bought
 * once the purchase test passes. The hidden state listens for progress, area purchases and level
 * changes; the bought state needs the level alone, and nothing here leads back from it. Each
 * subscribes in Initialize and unsubscribes in Dispose, guarded by a flag.
 */
#include "game/level/characters/supplies/UtilityStates.h"

#include "game/level/characters/supplies/UtilityView.h"

namespace Game::Level {

bool UtilityStateBase::Purchasable(int progress) const {
    // A world laid out without a supply room (worlds 2 and 3) has none to open, and no area to ask.
    if (!_utility->View()) return false;
    return EntityUpdatableController::IsPurchasable(_gameManager->IsAreaUnlocked(_utility->Model.Area),
                                                    progress, _utility->Model.TargetPurchaseValue);
}

void UtilityInitializeState::Initialize() {
    if (Purchasable(_gameManager->Model->LoadProgress()))
        _utility->SwitchToState(std::make_unique<UtilityPurchasedState>());
    else
        _utility->SwitchToState(std::make_unique<UtilityHiddenState>());
}

void UtilityHiddenState::Initialize() {
    _utility->SetShown(false);
    // Called by hand because the event reports later changes; without this the walls would not be
    // set for the level the world loads with.
    OnLevelChanged(_gameManager->Model->LoadLvl());
    _gameManager->PROGRESS_CHANGED() += {this, &UtilityHiddenState::OnProgressChanged};
    _gameManager->AREA_PURCHASED() += {this, &UtilityHiddenState::OnAreaPurchased};
    _gameManager->LEVEL_CHANGED() += {this, &UtilityHiddenState::OnLevelChanged};
    _subscribed = true;
}

void UtilityHiddenState::Dispose() {
    if (!_subscribed) return;
    _subscribed = false;
    _gameManager->PROGRESS_CHANGED() -= {this, &UtilityHiddenState::OnProgressChanged};
    _gameManager->AREA_PURCHASED() -= {this, &UtilityHiddenState::OnAreaPurchased};
    _gameManager->LEVEL_CHANGED() -= {this, &UtilityHiddenState::OnLevelChanged};
}

void UtilityHiddenState::OnLevelChanged(int lvl) {
    if (auto* view = _utility->View()) view->UpdateWallsHiddenState(lvl);
}

void UtilityHiddenState::OnProgressChanged(int progress) {
    if (Purchasable(progress)) _utility->SwitchToState(std::make_unique<UtilityPurchasedState>());
}

// Progress may have reached its target before the area was bought, so the saved progress is tested
// again here. Purchases of other areas are ignored.
void UtilityHiddenState::OnAreaPurchased(AreaController* area) {
    if (area && area->Number == _utility->Model.Area && Purchasable(_gameManager->Model->LoadProgress()))
        _utility->SwitchToState(std::make_unique<UtilityPurchasedState>());
}

void UtilityPurchasedState::Initialize() {
    _utility->SetShown(true);
    if (auto* view = _utility->View()) view->HideWallsHiddenState();
    OnLevelChanged(_gameManager->Model->LoadLvl());
    _gameManager->LEVEL_CHANGED() += {this, &UtilityPurchasedState::OnLevelChanged};
    _subscribed = true;
}

void UtilityPurchasedState::Dispose() {
    if (!_subscribed) return;
    _subscribed = false;
    _gameManager->LEVEL_CHANGED() -= {this, &UtilityPurchasedState::OnLevelChanged};
}

void UtilityPurchasedState::OnLevelChanged(int lvl) {
    auto* view = _utility->View();
    if (auto* walls = view ? view->OutsideWalls() : nullptr) walls->MeshesVisibilityLvl(lvl);
}

}  // namespace Game::Level
