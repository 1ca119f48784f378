/*
 * Builds an area's controller around its saved progress and then leaves its behaviour to a chain
 * of states. Construction reads the saved level and purchase flag into the model, makes the buy
 * spot, and opens a child injection context that holds this controller for the state manager.
 * Initialize is a separate call that must follow, since it enters the first state. After Dispose,
 * SwitchToState does nothing.
 */
#include "game/level/places/areas/AreaController.h"

#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/level/places/areas/AreaInitializeState.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

namespace {
// The generated ID is the key to both the saved level and the purchase flag, so the same world and
// number must keep giving the same ID.
std::unique_ptr<EntityModel> MakeModel(int world, const Game::Config::AreaConfig& config,
                                       Injection::Context& parent) {
    const std::string id =
        Game::Domain::GameModel::GenerateEntityID(world, Orl::EntityType::Area, config.Number);
    const Game::Domain::GameModel& saved = *parent.Get<GameManager>().Model;
    auto model = std::make_unique<AreaModel>(id, saved.LoadPlaceLvl(id), config);
    model->IsPurchased = saved.LoadPlaceIsPurchased(id);
    return model;
}
}  // namespace

// Takes the record from the view, so the view must not be null here; the other constructor accepts
// null.
AreaController::AreaController(AreaView* view, int world, Injection::Context& parent)
    : AreaController(view, view->Config(), world, parent) {}

AreaController::AreaController(AreaView* view, const Game::Config::AreaConfig& config, int world,
                               Injection::Context& parent)
    : EntityController(MakeModel(world, config, parent)), _view(view) {
    // Valid because MakeModel builds an AreaModel; any other model type there would make this cast
    // undefined.
    _areaModel = static_cast<AreaModel*>(&Model);
    Number = config.Number;
    if (view) {
        view->SetConfig(config);
        view->gameObject()->SetName(Model.ID);
        CameraAngleSign = view->CameraAngleSign();
    }
    auto* gameConfig = parent.TryGet<Game::Config::GameConfig>();
    const float radius = gameConfig ? gameConfig->BuyUpdateRadius : 1.0f;
    Platform::Transform* spotTransform =
        view && view->ItemBuyUpdateView() ? view->ItemBuyUpdateView()->transform() : nullptr;
    _itemBuyUpdate = std::make_unique<ItemController>(spotTransform, radius, ItemType::BuyUpdate);
    _itemBuyUpdate->EntityType = Orl::EntityType::Area;
    _itemBuyUpdate->Area = config.Number;
    // Without a spot object the spot has no transform to follow, so it gets the area's position,
    // read once.
    if (!spotTransform && view) _itemBuyUpdate->Position = view->transform()->position();

    _context = std::make_unique<Injection::Context>(&parent);
    _context->InstallByType<AreaController>(this);
    _injector = std::make_shared<Injection::Injector>(*_context);
    _context->Install(_injector);
    _injector->Inject(&_stateManager);
}

AreaController::~AreaController() {
    Dispose();
}

void AreaController::Initialize() {
    SwitchToState(std::make_unique<AreaInitializeState>());
}

void AreaController::Dispose() {
    // The destructor calls this again after an explicit Dispose, and the flag makes the second
    // call harmless.
    if (_disposed) return;
    _disposed = true;
    _stateManager.Dispose();
}

Platform::Transform* AreaController::Transform() const {
    auto* v = _view.Get();
    return v ? v->transform() : nullptr;
}

Platform::Vector3 AreaController::GetPosition() const {
    if (auto* t = Transform()) return t->position();
    return Position;
}

void AreaController::ShowHud(bool shown) {
    auto* v = _view.Get();
    if (!v) return;
    if (v->HudView()) v->HudView()->Show(shown);
    if (auto* spot = v->ItemBuyUpdateView(); spot && spot->gameObject()->activeSelf() != shown)
        spot->gameObject()->SetActive(shown);
}

}  // namespace Game::Level
