/*
 * Sets up one car with its own injection context, nested in the parent's, and tears it down once.
 * The car registers itself there before the state manager is injected, which lets its states
 * receive it as their unit.
 */
#include "game/level/places/parking/CarController.h"

#include "game/core/config/GameConfig.h"

namespace Game::Level {

CarController::CarController(CarView* view, int poolIndex, Injection::Context& parent) : _view(view) {
    _context = std::make_unique<Injection::Context>(&parent);
    _context->InstallByType<CarController>(this);
    _injector = std::make_shared<Injection::Injector>(*_context);
    _context->Install(_injector);
    _injector->Inject(&_stateManager);
    if (auto* config = parent.TryGet<Game::Config::GameConfig>()) {
        Model.WalkSpeed = config->CarMoveSpeed;
        Model.RotateSpeed = config->PlayerRotationSpeed;
    }
    if (view) {
        view->Index = poolIndex;
        if (auto* agent = view->NavMeshAgent()) agent->speed = Model.WalkSpeed;
    }
}

CarController::~CarController() {
    Dispose();
}

Platform::Vector3 CarController::GetPosition() const {
    auto* v = _view.Get();
    return v ? v->Position() : Platform::Vector3{};
}

void CarController::Dispose() {
    if (_disposed) return;
    // Set before the state manager is disposed, so SwitchToState ignores a switch requested during
    // the teardown.
    _disposed = true;
    _stateManager.Dispose();
}

}  // namespace Game::Level
