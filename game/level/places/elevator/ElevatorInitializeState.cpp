/*
 * Runs once as the entry point of the state machine and leaves at once for another state. The
 * checks go in order of weight: a missing scene overrides a saved purchase, and a purchase
 * overrides the state of the area.
 */
#include "game/level/places/elevator/ElevatorInitializeState.h"

#include "game/level/places/elevator/ElevatorHiddenState.h"
#include "game/level/places/elevator/ElevatorNoHotelSceneState.h"
#include "game/level/places/elevator/ElevatorPurchasedState.h"
#include "kit/core/Log.h"
#include "platform/engine/SceneManager.h"

namespace Game::Level {

void ElevatorInitializeState::Initialize() {
    auto& model = _elevator->Model;
    _area = _gameManager->FindArea(model.Area);
    // Scene indices run from 0 (start-up) to the count - 1; the next world's index is its number.
    if (model.NextHotel >= Platform::SceneManager::sceneCountInBuildSettings()) {
        Game::Log::Warning("Warning. Hotel Scene Index " + std::to_string(model.NextHotel) +
                           " not found in Build Settings");
        _elevator->SwitchToState(std::make_unique<ElevatorNoHotelSceneState>());
        // Without this return a bought elevator would switch a second time, out of the closed
        // shell. An area that was not found counts as not bought and leads to the hidden state.
        return;
    }
    if (model.IsPurchased)
        _elevator->SwitchToState(std::make_unique<ElevatorPurchasedState>());
    else if (_area && _area->Model.IsPurchased)
        CheckIsPurchasable();
    else
        _elevator->SwitchToState(std::make_unique<ElevatorHiddenState>());
}

}  // namespace Game::Level
