/*
 * Runs one carried supply item: Idle and Fly swap its state, and a flight moves the view on each
 * timer tick until it is at the end and raises the fly-end event. States get their item and timer
 * by injection, so the constructor prepares the context before any switch. After Dispose, further
 * orders are ignored.
 */
#include "game/level/characters/supplies/InventoryController.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace Game::Level {

void InventoryFlyState::Initialize() {
    auto* view = _inventory->View();
    if (!view) return;
    _startPosition = view->Position();
    _timer->TICK() += {this, &InventoryFlyState::OnTICK};
    _subscribed = true;
}

void InventoryFlyState::Dispose() {
    if (_subscribed) _timer->TICK() -= {this, &InventoryFlyState::OnTICK};
    _subscribed = false;
}

void InventoryFlyState::OnTICK() {
    auto* view = _inventory->View();
    if (!view) {
        Dispose();
        return;
    }
    // A flight time of zero or less lands on the first tick. With 0.3 s and ticks of 0.1 s, t runs
    // 0, 1/3, 2/3, 1, since the time is added after the move.
    const float t = _flyTime > 0 ? std::clamp(_timeElapsed / _flyTime, 0.0f, 1.0f) : 1.0f;
    view->SetPosition(_startPosition + (_endPosition - _startPosition) * t);
    _timeElapsed += static_cast<float>(_timer->DeltaTime());
    if (Platform::Vector3::Distance(view->Position(), _endPosition) <= 0.05f) {
        view->SetPosition(_endPosition);
        // Comes last, as a listener may order another state, which replaces this one.
        _inventory->FireFlyEnd();
    }
}

InventoryController::InventoryController(InventoryView* view, Game::Config::InventoryType type,
                                         Injection::Context& parent)
    : _type(type), _view(view) {
    _context = std::make_unique<Injection::Context>(&parent);
    _context->InstallByType<InventoryController>(this);
    _injector = std::make_shared<Injection::Injector>(*_context);
    _context->Install(_injector);
    _injector->Inject(&_stateManager);
}

InventoryController::~InventoryController() {
    Dispose();
}

void InventoryController::Idle() {
    if (_disposed) return;
    _stateManager.SwitchToState(std::make_unique<InventoryIdleState>());
}

void InventoryController::Fly(Platform::Vector3 end, float flyTime) {
    if (_disposed) return;
    _stateManager.SwitchToState(std::make_unique<InventoryFlyState>(end, flyTime));
}

void InventoryController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _stateManager.Dispose();
}

}  // namespace Game::Level
