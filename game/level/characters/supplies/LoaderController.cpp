/*
 * Builds a loader from his config record and the saved game, then turns each order into a switch
 * of his state machine. The states do the walking, waiting and sleeping, and call back here for
 * his position, speed, figure and spots. Hiring and upgrading run through the offer, which reports
 * back to OnHired and OnUpgraded. The view is looked up anew on each use, so most calls do nothing
 * or fall back to his home position once it is gone. After Dispose no order takes effect.
 */
#include "game/level/characters/supplies/LoaderController.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "game/core/level/GameManager.h"
#include "game/level/characters/supplies/LoaderStates.h"
#include "game/progression/PrestigeManager.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

namespace {
int WholePrice(double price) {
    const auto* prestige = Game::Progression::PrestigeManager::Instance();
    price = std::trunc(price * (prestige ? prestige->GetCurrentWorldPriceMultiplier() : 1.0f));
    // The bounds are tested while the price is still a double, because converting one beyond the
    // int range is undefined. Larger prices stop at INT_MAX and negative ones become 0.
    return price >= INT_MAX ? INT_MAX : price <= 0 ? 0 : static_cast<int>(price);
}

// The hotel and the config number make the key under which his level, purchase and cash are
// loaded, so changing either one points to a different saved record.
std::string IdOf(Injection::Context& parent, const Game::Config::LoaderConfig& config) {
    return Game::Domain::GameModel::GenerateEntityID(parent.Get<GameManager>().Model->Hotel,
                                                     Orl::EntityType::Loader, config.Number);
}

int SavedLvl(Injection::Context& parent, const Game::Config::LoaderConfig& config) {
    const int lvl = parent.Get<GameManager>().Model->LoadPlaceLvl(IdOf(parent, config));
    // A level the table no longer has (a save from an older table) counts as the first.
    return lvl < 0 || lvl >= static_cast<int>(config.Lvls.size()) ? 0 : lvl;
}
}  // namespace

LoaderModel::LoaderModel(std::string id, int lvl, const Game::Config::LoaderConfig& config)
    : EntityModel(std::move(id), lvl, Orl::EntityType::Loader), Lvls(config.Lvls) {
    initPricePurchase = PricePurchase = WholePrice(config.PricePurchase);
    Area = config.Area;
    TargetPurchaseValue = config.TargetPurchaseProgress;
    UpdateModel();
}

// The two halves are guarded separately. With three levels, an LvlNext of 3 keeps the previous
// upgrade target and price, while Lvl 2 still supplies speed and capacity.
void LoaderModel::GetUpdatedValues() {
    if (LvlNext >= 0 && LvlNext < GetLvlLength()) {
        const auto& next = Lvls[static_cast<size_t>(LvlNext)];
        TargetUpdateProgress = next.TargetUpdateProgress;
        initPriceUpdate = PriceUpdate = WholePrice(next.Price);
    }
    if (Lvl < 0 || Lvl >= GetLvlLength()) return;
    Speed = Lvls[static_cast<size_t>(Lvl)].Speed;
    // He always takes at least one: a record without a capacity would leave the order half done.
    AmountCarry = std::max(1, Lvls[static_cast<size_t>(Lvl)].AmountCarry);
}

LoaderController::LoaderController(LoaderView* view, const Game::Config::LoaderConfig& config,
                                   Injection::Context& parent)
    : Model(IdOf(parent, config), SavedLvl(parent, config), config), _view(view) {
    auto& gameManager = parent.Get<GameManager>();
    _gameManager = &gameManager;
    _number = config.Number;
    // Stands only when there is no view to name a kind.
    _targetInventory = Game::Config::InventoryType::SaunaCoal;
    Model.IsPurchased = gameManager.Model->LoadPlaceIsPurchased(Model.ID);
    Model.Cash = gameManager.Model->LoadPlaceCash(Model.ID);
    if (view) {
        view->gameObject()->SetName(Model.ID);
        // Where the mover stands now becomes his home: WalkHome returns here, so the view must
        // already be in its place when the loader is built.
        _initialPosition = view->Mover()->position();
        // The view's kind is what he fetches first; the supply module sets it with every order.
        _targetInventory = view->TargetInventory();
    }
    const auto& gameConfig = gameManager.Config();
    Platform::Transform* spotTransform =
        view && view->ItemBuyUpdateView() ? view->ItemBuyUpdateView()->transform() : nullptr;
    _itemBuyUpdate =
        std::make_unique<ItemController>(spotTransform, gameConfig.BuyUpdateRadius, ItemType::BuyUpdate);
    _itemBuyUpdate->Area = Model.Area;
    _itemBuyUpdate->EntityType = Orl::EntityType::Loader;
    // With no transform to follow, the buy spot is put at his home position.
    if (!spotTransform) _itemBuyUpdate->Position = _initialPosition;

    ItemReusableView* wakeView = view ? view->ItemWakeUpStaffView() : nullptr;
    // A wake spot view with a type of its own keeps it; a missing view or a type of None gives
    // UnitSleep.
    _itemWakeUpStaff = std::make_unique<ItemWakeUpStaffController>(
        wakeView ? wakeView->transform() : nullptr, gameConfig.StaffWokenUpRadius,
        wakeView && wakeView->Type() != ItemType::None ? wakeView->Type() : ItemType::UnitSleep, wakeView);
    _itemWakeUpStaff->Area = Model.Area;
    _itemWakeUpStaff->EntityType = Orl::EntityType::Loader;
    _itemWakeUpStaff->ShowView(false);

    // His own context under the level's lets the injected states find this very loader. It must
    // hold him before the state manager is injected, and that before the first switch.
    _context = std::make_unique<Injection::Context>(&parent);
    _context->InstallByType<LoaderController>(this);
    _injector = std::make_shared<Injection::Injector>(*_context);
    _context->Install(_injector);
    _injector->Inject(&_stateManager);

    // Without a timer there is no offer, which is why the states test Offer() before opening or
    // closing it.
    if (auto* timer = parent.TryGet<Game::Core::Timer>()) {
        _offer = std::make_unique<StaffOffer>(Model, *_itemBuyUpdate, gameManager, *timer, "Mua Loader",
                                              "Upgrade Loader");
        _offer->Hud = [this]() -> EntityHudView* {
            auto* v = _view.Get();
            return v ? v->HudView() : nullptr;
        };
        _offer->ON_HIRED = [this] { OnHired(); };
        _offer->ON_UPGRADED = [this] { OnUpgraded(); };
        _offer->Figure = [this]() -> Platform::Transform* {
            auto* unit = UnitView();
            return unit ? unit->transform() : nullptr;
        };
        _offer->PanZoomsOut = true;
    }
}

LoaderController::~LoaderController() {
    Dispose();
}

LoaderUnitView* LoaderController::UnitView() const {
    auto* view = _view.Get();
    return view ? view->GetUnitView() : nullptr;
}

Platform::Transform* LoaderController::InventoryHolder() const {
    auto* view = _view.Get();
    return view ? view->InventoryHolder() : nullptr;
}

Platform::Vector3 LoaderController::GetPosition() const {
    auto* view = _view.Get();
    return view ? view->Mover()->position() : _initialPosition;
}

void LoaderController::SetPosition(Platform::Vector3 p) {
    if (auto* view = _view.Get()) view->Mover()->SetPosition(p);
}

void LoaderController::ShowFigure(bool shown) {
    auto* view = _view.Get();
    if (!view) return;
    // The root goes on even when the figure is to be hidden, because LoaderHiddenState switches it
    // off and the buy spot would stay out of sight with it.
    view->gameObject()->SetActive(true);
    if (auto* unit = view->GetUnitView()) unit->gameObject()->SetActive(shown);
    if (auto* body = view->Body()) body->SetActive(shown);
}

// A speed of 2 under a buff of 1.5 gives 3; without the utility the model's speed is used as it
// is. Straight steps ask for it every frame, so a buff that starts midway counts at once there.
float LoaderController::GetSpeedBuffCheck() const {
    float multiplier = 1;
    if (_gameManager && _gameManager->Utility) multiplier = _gameManager->Utility->BuffSpeedStaffMultiplier();
    return Model.Speed * multiplier;
}

void LoaderController::CheckBuffSpeedEffect() {
    // A multiplier of exactly 1 is no buff, so the effect is hidden.
    if (_gameManager && _gameManager->Utility && _gameManager->Utility->BuffSpeedStaffMultiplier() > 1)
        ShowBuffSpeedEffect();
    else
        HideBuffSpeedEffect();
}

void LoaderController::ShowBuffSpeedEffect() {
    auto* view = _view.Get();
    if (!view) return;
    if (auto* unit = view->GetUnitView()) unit->ShowBuffSpeedEffect();
    if (auto* fx = view->BuffSpeedEffect()) fx->SetActive(true);
}

void LoaderController::HideBuffSpeedEffect() {
    auto* view = _view.Get();
    if (!view) return;
    if (auto* unit = view->GetUnitView()) unit->HideBuffSpeedEffect();
    if (auto* fx = view->BuffSpeedEffect()) fx->SetActive(false);
}

void LoaderController::OnHired() {
    if (auto* unit = UnitView()) unit->PlayUnitParticles();
    // Idle comes before the event: a listener may answer with the first order, which would be
    // overwritten if Idle followed it. LoaderInitializeState keeps the same order.
    Idle();
    CheckBuffSpeedEffect();
    FireStaffPurchased();
}

// The state is left alone, so a walk or a sleep under way goes on.
void LoaderController::OnUpgraded() {
    if (auto* unit = UnitView()) unit->PlayUnitParticles();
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

// The callback moves into the state and runs on waking only. If another order replaces the sleep
// first, it is dropped unrun, and the new order's walk supplies its own.
void LoaderController::Sleep(std::function<void()> onWokenUp) {
    SwitchToState(std::make_unique<LoaderSleepState>(std::move(onWokenUp)));
}

void LoaderController::Dispose() {
    if (_disposed) return;
    // Set first, so that nothing called during the teardown can switch to a new state.
    _disposed = true;
    // The current state goes while the offer and the wake spot still exist, since its own Dispose
    // may close the one and take down the other.
    _stateManager.Dispose();
    if (_offer) _offer->Dispose();
    // The game manager was given a plain pointer to the spot, so it is taken out before this
    // object frees it.
    if (_gameManager && _itemWakeUpStaff) _gameManager->RemoveItem(_itemWakeUpStaff.get());
}

}  // namespace Game::Level
