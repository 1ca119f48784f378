/*
 * Moves the area on as soon as this state is entered: a saved purchase wins over the level test,
 * and equality passes that test, so hotel level 5 opens a target of 5.
 */
#include "game/level/places/areas/AreaInitializeState.h"

#include "game/level/places/areas/AreaPurchasedState.h"
#include "game/level/places/areas/AreaReadyToPurchaseState.h"
#include "game/level/places/areas/AreaWaitForLevelState.h"

namespace Game::Level {

void AreaInitializeState::Initialize() {
    if (_area->Model.IsPurchased)
        _area->SwitchToState(std::make_unique<AreaPurchasedState>());
    else if (AreaController::IsPurchasable(WorldLvl(), _area->Model.TargetPurchaseValue))
        _area->SwitchToState(std::make_unique<AreaReadyToPurchaseState>());
    else
        _area->SwitchToState(std::make_unique<AreaWaitForLevelState>());
}

}  // namespace Game::Level
