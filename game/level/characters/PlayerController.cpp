#include "game/level/characters/PlayerController.h"

#include "platform/engine/GameObject.h"

namespace Game::Level {

PlayerController::PlayerController(PlayerView* view, Injection::Context& context)
    : StateController<Game::Core::State>(context), _view(view) {
    WireStates<PlayerController>(this);
}

void PlayerController::Dispose() {
    StateController::Dispose();
    if (auto* view = _view.Get()) Platform::Object::Destroy(view->gameObject());
}

}  // namespace Game::Level
