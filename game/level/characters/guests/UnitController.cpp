/*
 * Ties a guest's figure, its child injection context and its state machine together, and turns
 * walk orders into calls on the figure's agent. The controller registers itself in the context
 * before the state manager is injected. Figure access goes through a handle and copes with a
 * missing figure, so states may run on after it has gone.
 */
#include "game/level/characters/guests/UnitController.h"

#include "game/core/config/FirebaseManager.h"
#include "game/core/config/GameConfig.h"
#include "platform/engine/GameObject.h"

namespace Game::Level::Unit {

UnitController::UnitController(UnitView* view, int lookIndex, Injection::Context& parent)
    : UnitController(view, parent) {
    // The delegated constructor has already done the wiring; only the look index is added, on the
    // guest and on its figure.
    LookIndex = lookIndex;
    if (view) view->Index = lookIndex;
}

UnitController::UnitController(UnitView* view, Injection::Context& parent) : _view(view) {
    _context = std::make_unique<Injection::Context>(&parent);
    _context->InstallByType<UnitController>(this);
    _injector = std::make_shared<Injection::Injector>(*_context);
    _context->Install(_injector);
    _injector->Inject(&_stateManager);
    Model.WalkSpeed = Brisko::Analytics::FirebaseManager::Instance().GetFloatConfig(
        Brisko::Analytics::RemoteConfigKey::client_movespd, 2.0f);
    if (auto* config = parent.TryGet<Game::Config::GameConfig>())
        Model.RotateSpeed = config->PlayerRotationSpeed;
    if (auto* agent = view ? view->Agent() : nullptr) agent->speed = Model.WalkSpeed;
}

UnitController::~UnitController() {
    Dispose();
}

// On false the walk animation is not started, though the agent may already be enabled.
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

// A missing figure or agent counts as arrived, so a waiting state does not hang.
bool UnitController::HasArrived() const {
    auto* view = _view.Get();
    auto* agent = view ? view->Agent() : nullptr;
    return !agent || !agent->hasPath();
}

Platform::Vector3 UnitController::GetPosition() const {
    auto* view = _view.Get();
    return view ? view->transform()->position() : Platform::Vector3{};
}

void UnitController::RestoreInitialAngle() {
    if (auto* view = _view.Get()) view->transform()->SetEulerAngles(view->InitialAngle);
}

void UnitController::ShowEmote(Game::Config::InventoryType type) {
    Emote = type;
    if (auto* view = _view.Get()) view->ShowEmote(type);
}

void UnitController::HideEmote() {
    Emote = Game::Config::InventoryType::None;
    if (auto* view = _view.Get()) view->HideEmote();
}

void UnitController::ReleaseView() {
    HideEmote();
    _view = nullptr;
}

void UnitController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // Dropped before the state ends, so late continuations already find Alive() expired.
    _alive.reset();
    _stateManager.Dispose();
    if (auto* view = _view.Get()) Platform::Object::Destroy(view->gameObject());
}

}  // namespace Game::Level::Unit
