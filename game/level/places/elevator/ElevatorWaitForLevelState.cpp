/*
 * Keeps the elevator locked until the hotel level reaches its target. Initialize shows the
 * required level and listens for level changes and for the player on the buy spot. A visit to the
 * spot only brings up a notice, while OnLvlChanged moves on to ElevatorReadyToPurchaseState.
 */
#include "game/level/places/elevator/ElevatorWaitForLevelState.h"

#include "game/level/characters/PlayerController.h"
#include "game/level/places/elevator/ElevatorReadyToPurchaseState.h"
#include "game/progression/PrestigeManager.h"

namespace Game::Level {

// Used for display only. The unlock test in OnLvlChanged takes the raw target, which is also the
// answer here when there is no prestige manager.
int ElevatorWaitForLevelState::RequiredLevel() const {
    const auto* prestige = Game::Progression::PrestigeManager::Instance();
    const int target = _elevator->Model.TargetPurchaseValue;
    return prestige ? prestige->GetRequiredPrestigeLevelByLevel(_gameManager->Model->Hotel, target) : target;
}

void ElevatorWaitForLevelState::Initialize() {
    auto& model = _elevator->Model;
    model.IsLocked = true;
    model.SetChanged();
    ShowHud(true);
    if (auto* v = _elevator->View(); v && v->HudView()) {
        // The order matters: the level must be set before OnModelChanged draws it, and Locked
        // comes last because that redraw can switch a coin icon on, which Locked hides again.
        v->HudView()->SetRequiredLevel(RequiredLevel());
        v->HudView()->OnModelChanged(model);
        v->HudView()->Locked();
    }
    ShowMeshes(true);
    if (auto* v = _elevator->View()) v->CloseDoor();
    UpdateOutsideWalls(WorldLvl());
    _gameManager->AddItem(_elevator->BuyUpdateItem());
    _elevator->BuyUpdateItem()->PLAYER_ON_ITEM() += {this, &ElevatorWaitForLevelState::PlayerOnItem};
    _gameManager->LEVEL_CHANGED() += {this, &ElevatorWaitForLevelState::OnLvlChanged};
}

void ElevatorWaitForLevelState::PlayerOnItem(ItemController* spot) {
    // The bubble shows the same prestige-adjusted level as the HUD above the elevator.
    _gameManager->FireNotificationNeedLvl(spot->GetPosition(), RequiredLevel());
    if (auto* player = _gameManager->Player.get()) player->Pause();
    _gameManager->AddItem(spot);
}

void ElevatorWaitForLevelState::OnLvlChanged(int lvl) {
    UpdateOutsideWalls(lvl);
    // The level passed in is tested, not the saved one. Initialize makes no such test, so a level
    // already high enough has to be caught before this state is chosen.
    if (ElevatorController::IsPurchasable(lvl, _elevator->Model.TargetPurchaseValue))
        _elevator->SwitchToState(std::make_unique<ElevatorReadyToPurchaseState>());
}

void ElevatorWaitForLevelState::Dispose() {
    _gameManager->RemoveItem(_elevator->BuyUpdateItem());
    _elevator->BuyUpdateItem()->PLAYER_ON_ITEM() -= {this, &ElevatorWaitForLevelState::PlayerOnItem};
    _gameManager->LEVEL_CHANGED() -= {this, &ElevatorWaitForLevelState::OnLvlChanged};
}

}  // namespace Game::Level
