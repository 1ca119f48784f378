/*
 * Drives one cash note by swapping the state that moves it. The constructor places the view and
 * builds an injection scope for the states, and each movement method then replaces the current
 * state with a new one. Dispose closes the state manager, after which movement calls do nothing.
 */
#include "game/level/characters/cash/CashController.h"

#include "game/level/characters/cash/CashStates.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

CashController::CashController(CashView* view, Platform::Vector3 position, Injection::Context& parent)
    : _view(view) {
    if (view) view->transform()->SetPosition(position);
    // The order matters: the child context must hold this controller before the injector is built
    // on it, and the injector must exist before it can be installed and fill the state manager.
    _context = std::make_unique<Injection::Context>(&parent);
    _context->InstallByType<CashController>(this);
    _injector = std::make_shared<Injection::Injector>(*_context);
    _context->Install(_injector);
    _injector->Inject(&_stateManager);
}

CashController::~CashController() {
    Dispose();
}

// Null once the view is gone, so the states ask again on each tick instead of keeping the pointer.
Platform::Transform* CashController::Transform() const {
    auto* view = _view.Get();
    return view ? view->transform() : nullptr;
}

Platform::Transform* CashController::Rotation() const {
    auto* view = _view.Get();
    return view ? view->Rotation() : nullptr;
}

void CashController::Idle() {
    if (_disposed) return;
    _stateManager.SwitchToState(std::make_unique<CashIdleState>());
}

void CashController::FlyToPlayer(float delay) {
    if (_disposed) return;
    _stateManager.SwitchToState(std::make_unique<CashFlyToPlayerState>(delay));
}

void CashController::FlyToFloor(Platform::Vector3 end, std::function<void()> onComplete) {
    if (_disposed) return;
    _stateManager.SwitchToState(std::make_unique<CashFlyToFloorState>(end, std::move(onComplete)));
}

void CashController::FlyToPile(Platform::Vector3 end) {
    if (_disposed) return;
    _stateManager.SwitchToState(std::make_unique<CashFlyToPileState>(end));
}

void CashController::FlyToPileMessy(Platform::Transform* flyDirection) {
    if (_disposed) return;
    _stateManager.SwitchToState(std::make_unique<CashFlyToPileState>(flyDirection));
}

void CashController::FlyToRemove(Platform::Vector3 end) {
    if (_disposed) return;
    _stateManager.SwitchToState(std::make_unique<CashFlyToRemoveState>(end));
}

void CashController::Dispose() {
    if (_disposed) return;
    // Set before the states are torn down, so a movement call made during teardown returns early.
    // The destructor's own call is then harmless after an explicit Dispose.
    _disposed = true;
    _stateManager.Dispose();
}

}  // namespace Game::Level
