#include "game/level/characters/supplies/LoaderController.h"

#include <algorithm>

#include "game/core/level/GameManager.h"
#include "game/level/characters/supplies/LoaderStates.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

LoaderController::LoaderController(LoaderView* view, const Game::Config::LoaderConfig& config,
                                   Injection::Context& parent)
    : _view(view) {
    auto& gameManager = parent.Get<GameManager>();
    _number = config.Number;
    _targetInventory = view ? view->TargetInventory() : Game::Config::InventoryType::SaunaCoal;
    Model.Type = Orl::EntityType::Loader;
    Model.ID = Game::Domain::GameModel::GenerateEntityID(gameManager.Model->Hotel, Orl::EntityType::Loader,
                                                         config.Number);
    Model.Area = config.Area;
    Model.Lvls = config.Lvls;
    Model.Lvl =
        std::clamp(gameManager.Model->LoadPlaceLvl(Model.ID), 0, std::max(0, Model.GetLvlLength() - 1));
    Model.IsPurchased = gameManager.Model->LoadPlaceIsPurchased(Model.ID);
    Model.UpdateModel();
    Model.PricePurchase = config.PricePurchase;
    PricePurchase = config.PricePurchase;
    TargetPurchaseProgress = config.TargetPurchaseProgress;
    if (view) {
        view->gameObject()->SetName(Model.ID);
        _initialPosition = view->transform()->position();
    }
    Platform::Transform* spotTransform =
        view && view->ItemBuyUpdateView() ? view->ItemBuyUpdateView()->transform() : nullptr;
    _itemBuyUpdate = std::make_unique<ItemController>(spotTransform, gameManager.Config().BuyUpdateRadius,
                                                      ItemType::BuyUpdate);
    _itemBuyUpdate->Area = Model.Area;
    _itemBuyUpdate->EntityType = Orl::EntityType::Loader;
    if (!spotTransform) _itemBuyUpdate->Position = _initialPosition;

    _context = std::make_unique<Injection::Context>(&parent);
    _context->InstallByType<LoaderController>(this);
    _injector = std::make_shared<Injection::Injector>(*_context);
    _context->Install(_injector);
    _injector->Inject(&_stateManager);
}

LoaderController::~LoaderController() {
    Dispose();
}

Platform::Transform* LoaderController::InventoryHolder() const {
    auto* view = _view.Get();
    return view ? view->InventoryHolder() : nullptr;
}

Platform::Vector3 LoaderController::GetPosition() const {
    auto* view = _view.Get();
    return view ? view->transform()->position() : _initialPosition;
}

void LoaderController::SetPosition(Platform::Vector3 p) {
    if (auto* view = _view.Get()) view->transform()->SetPosition(p);
}

float LoaderController::GetSpeedBuffCheck() const {
    float multiplier = 1;
    if (_context)
        if (auto* gameManager = _context->TryGet<GameManager>())
            if (gameManager->Utility) multiplier = gameManager->Utility->BuffSpeedStaffMultiplier();
    return Model.Speed * multiplier;
}

void LoaderController::ShowBuffSpeedEffect() {
    if (auto* view = _view.Get())
        if (auto* fx = view->BuffSpeedEffect()) fx->SetActive(true);
}

void LoaderController::HideBuffSpeedEffect() {
    if (auto* view = _view.Get())
        if (auto* fx = view->BuffSpeedEffect()) fx->SetActive(false);
}

void LoaderController::InitializeStaff() {
    SwitchToState(std::make_unique<LoaderInitializeState>());
}

void LoaderController::WalkToItem(Platform::Vector3 position, bool fallAsleep) {
    SwitchToState(std::make_unique<LoaderWalkToItemState>(position, fallAsleep));
}

void LoaderController::WalkToTable(Platform::Vector3 position, bool fallAsleep) {
    SwitchToState(std::make_unique<LoaderWalkToTableState>(position, fallAsleep));
}

void LoaderController::WalkHome(bool fallAsleep) {
    SwitchToState(std::make_unique<LoaderWalkHomeState>(_initialPosition, fallAsleep));
}

void LoaderController::WalkToUtility(Platform::Vector3 position, bool fallAsleep) {
    SwitchToState(std::make_unique<LoaderWalkToUtilityState>(position, fallAsleep));
}

void LoaderController::ArrivedToUtility() {
    SwitchToState(std::make_unique<LoaderArrivedToUtilityState>());
}

void LoaderController::Idle() {
    SwitchToState(std::make_unique<LoaderIdleState>());
}

void LoaderController::ReadyToPurchase() {
    SwitchToState(std::make_unique<LoaderReadyToPurchaseState>());
}

void LoaderController::Hidden() {
    SwitchToState(std::make_unique<LoaderHiddenState>());
}

void LoaderController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _stateManager.Dispose();
}

}  // namespace Game::Level
