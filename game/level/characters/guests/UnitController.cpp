#include "game/level/characters/guests/UnitController.h"

#include "platform/engine/GameObject.h"

namespace Game::Level::Unit {

UnitController::UnitController(UnitView* view, Injection::Context& parent) : _view(view) {
    _context = std::make_unique<Injection::Context>(&parent);
    _context->InstallByType<UnitController>(this);
    _injector = std::make_shared<Injection::Injector>(*_context);
    _context->Install(_injector);
    _injector->Inject(&stateManager);
}

UnitController::~UnitController() {
    Dispose();
}

bool UnitController::WalkTo(Platform::Vector3 destination) {
    auto* view = _view.Get();
    auto* agent = view ? view->Agent() : nullptr;
    if (!agent) return false;
    agent->SetEnabled(true);
    agent->speed = Model.WalkSpeed;
    if (!agent->SetDestination(destination)) return false;
    view->PlayWalkAnimation();
    return true;
}

bool UnitController::HasArrived() const {
    auto* view = _view.Get();
    auto* agent = view ? view->Agent() : nullptr;
    return !agent || !agent->hasPath();
}

Platform::Vector3 UnitController::GetPosition() const {
    auto* view = _view.Get();
    return view ? view->transform()->position() : Platform::Vector3{};
}

void UnitController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    stateManager.Dispose();
    if (auto* view = _view.Get()) Platform::Object::Destroy(view->gameObject());
}

}  // namespace Game::Level::Unit
