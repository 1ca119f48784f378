/*
 * Builds the elevator from the save and the view's config, gives it a context of its own and
 * places its two spots. The constructor starts no state; Initialize does that, and the states then
 * drive the elevator through SwitchToState. After Dispose further switches are ignored.
 */
#include "game/level/places/elevator/ElevatorController.h"

#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/level/places/elevator/ElevatorInitializeState.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

namespace {
// Runs while the base class is being constructed, before the controller's own members exist, so it
// relies on its arguments alone. In world 2 the id carries number 3 and NextHotel is 3.
std::unique_ptr<EntityModel> MakeModel(ElevatorView* view, Injection::Context& parent) {
    const Game::Domain::GameModel& saved = *parent.Get<GameManager>().Model;
    const int world = saved.Hotel;
    // The number in the id is the world the elevator leads to.
    const std::string id =
        Game::Domain::GameModel::GenerateEntityID(world, Orl::EntityType::Elevator, world + 1);
    // Without a view the default config is used, so a model exists in either case.
    const Game::Config::ElevatorConfig config = view ? view->Config() : Game::Config::ElevatorConfig{};
    auto model = std::make_unique<ElevatorModel>(id, saved.LoadPlaceLvl(id), Orl::EntityType::Elevator,
                                                 config, world + 1);
    model->IsPurchased = saved.LoadPlaceIsPurchased(id);
    model->Cash = saved.LoadPlaceCash(id);
    return model;
}
}  // namespace

// The cast of the base's model holds because MakeModel creates an ElevatorModel; a change there
// must keep that type.
ElevatorController::ElevatorController(ElevatorView* view, Injection::Context& context)
    : EntityController(MakeModel(view, context)),
      Model(static_cast<ElevatorModel&>(EntityController::Model)),
      _model(&Model),
      _view(view) {
    // A child of the level's context, with this elevator registered in it. The injector has to be
    // built on it before the state manager is injected, as that is how states come by their
    // elevator.
    _context = std::make_unique<Injection::Context>(&context);
    _context->InstallByType<ElevatorController>(this);
    _injector = std::make_shared<Injection::Injector>(*_context);
    _context->Install(_injector);
    _injector->Inject(&_stateManager);

    auto* gameConfig = context.TryGet<Game::Config::GameConfig>();
    const float showRadius = gameConfig ? gameConfig->ElevatorItemRadius : 1.0f;
    const float buyRadius = gameConfig ? gameConfig->BuyUpdateRadius : 1.0f;
    Number = _model->NextHotel;
    if (view) {
        view->gameObject()->SetName(Model.ID);
        if (auto* hud = view->HudView()) hud->OnModelChanged(Model);
    }
    ItemView* showView = view ? view->ShowHudItemView() : nullptr;
    ItemView* buyView = view ? view->ItemBuyUpdateView() : nullptr;
    _showHudItem = std::make_unique<ItemController>(showView ? showView->transform() : nullptr, showRadius,
                                                    showView ? showView->Type() : ItemType::ShowHud);
    _buyUpdateItem = std::make_unique<ItemController>(buyView ? buyView->transform() : nullptr, buyRadius,
                                                      buyView ? buyView->Type() : ItemType::BuyUpdate);
    _buyUpdateItem->EntityType = Orl::EntityType::Elevator;
    _buyUpdateItem->Area = Model.Area;
    _showHudItem->Area = Model.Area;
    // A spot without a view has no transform to follow, so it takes the elevator's position as it
    // is now.
    if (view) {
        if (!showView) _showHudItem->Position = view->transform()->position();
        if (!buyView) _buyUpdateItem->Position = view->transform()->position();
    }
}

ElevatorController::~ElevatorController() {
    // Called here while the context, the injector and both spots are still alive, since members
    // are destroyed only after this body.
    Dispose();
}

void ElevatorController::Initialize() {
    SwitchToState(std::make_unique<ElevatorInitializeState>());
}

void ElevatorController::Dispose() {
    if (_disposed) return;
    // Set before the state manager is disposed, so a state that tries to switch while it is being
    // closed is refused.
    _disposed = true;
    _stateManager.Dispose();
}

Platform::Transform* ElevatorController::Transform() const {
    auto* v = _view.Get();
    return v ? v->transform() : nullptr;
}

Platform::Vector3 ElevatorController::GetPosition() const {
    // Position is the fallback once the view is gone or was never given.
    if (auto* t = Transform()) return t->position();
    return Position;
}

}  // namespace Game::Level
