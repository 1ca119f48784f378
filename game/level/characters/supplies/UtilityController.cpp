/*
 * Builds the supply room's model from its view, opens an injection context for the room's states
 * and starts the state that decides between hidden and bought. It also keeps the staff speed buff:
 * a multiplier, the effect shown on cleaners and loaders, and a countdown that ends both. A null
 * view is accepted; the model then keeps its default area and target, and the item map stays
 * empty.
 */
#include "game/level/places/entities/UtilityController.h"

#include "game/core/level/GameManager.h"
#include "game/level/characters/staff/CleanerController.h"
#include "game/level/characters/supplies/ItemUtilityView.h"
#include "game/level/characters/supplies/LoaderController.h"
#include "game/level/characters/supplies/UtilityStates.h"
#include "game/level/characters/supplies/UtilityView.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

UtilityController::UtilityController(UtilityView* view, Injection::Context& parent) : _view(view) {
    auto& gameManager = parent.Get<GameManager>();
    if (view) CameraAngleSign = view->Sign();
    _context = std::make_unique<Injection::Context>(&parent);
    _context->InstallByType<UtilityController>(this);
    _injector = std::make_shared<Injection::Injector>(*_context);
    _context->Install(_injector);
    // The state manager needs the injector before the first SwitchToState, since the states'
    // fields are filled from this context.
    _injector->Inject(&_stateManager);
    const Orl::EntityType type = view ? view->Type() : Orl::EntityType::Utility;
    Model.ID = Game::Domain::GameModel::GenerateEntityID(gameManager.Model->Hotel, type, 0);
    Model.Type = type;
    if (view) {
        view->gameObject()->SetName(Model.ID);
        Model.Area = view->Config().Area;
        Model.TargetPurchaseValue = view->Config().TargetPurchaseProgress;
        // The map is filled here and nowhere else in this class, so the view's SetUp must have
        // collected its items already.
        for (auto* item : view->Items()) _itemsMap[item->Inventory()].push_back(item);
    }
    // Comes after the model is filled: the first state reads its area and purchase target.
    SwitchToState(std::make_unique<UtilityInitializeState>());
    gameManager.FireUtilityControllerInit(this);
}

UtilityController::~UtilityController() {
    Dispose();
}

Platform::Transform* UtilityController::Transform() const {
    auto* view = _view.Get();
    return view ? view->transform() : nullptr;
}

ItemUtilityView* UtilityController::FirstItem(Game::Config::InventoryType kind) const {
    auto it = _itemsMap.find(kind);
    return it == _itemsMap.end() || it->second.empty() ? nullptr : it->second.front();
}

void UtilityController::SetShown(bool shown) {
    _shown = shown;
    Model.IsPurchased = shown;
    if (auto* view = _view.Get())
        if (auto* meshes = view->MeshesHolder()) meshes->SetActive(shown);
}

void UtilityController::GetBuffedSpeedStaff() {
    _buffSpeedStaffMultiplier = 2;
    if (!_context) return;
    if (auto* gameManager = _context->TryGet<GameManager>()) {
        for (auto* cleaner : gameManager->Cleaners)
            if (cleaner) cleaner->ShowBuffSpeedEffect();
        for (auto* loader : gameManager->Loaders)
            if (loader) loader->ShowBuffSpeedEffect();
    }
}

void UtilityController::BackToNormalSpeedStaff() {
    _buffSpeedStaffMultiplier = 1;
    if (!_context) return;
    if (auto* gameManager = _context->TryGet<GameManager>()) {
        for (auto* cleaner : gameManager->Cleaners)
            if (cleaner) cleaner->HideBuffSpeedEffect();
        for (auto* loader : gameManager->Loaders)
            if (loader) loader->HideBuffSpeedEffect();
    }
}

// With 2 left, two calls lower it to 1 and 0 and report each time; the third finds 0 and restores
// normal speed without reporting.
void UtilityController::BuffSpeedStaffCountDown() {
    if (RemainBuffSpeedStaffTime <= 0) {
        BackToNormalSpeedStaff();
        return;
    }
    --RemainBuffSpeedStaffTime;
    FireTimerBuffSpeedStaff();
}

void UtilityController::Dispose() {
    // The destructor calls this again after an explicit Dispose; the flag makes that second call
    // do nothing.
    if (_disposed) return;
    _disposed = true;
    _stateManager.Dispose();
}

}  // namespace Game::Level
