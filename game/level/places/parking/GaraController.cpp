/*
 * Builds a garage's model from the config and the save, ties it to its view and its payment spot,
 * and runs the garage's states. The constructor only prepares: it restores level, cash and part
 * payments, then sets up an injection context from which the states receive this garage.
 * Initialize must follow to start the first state. From then on the states drive the HUD, the spot
 * and the meshes through ShowHud and ShowMeshes, while the door is moved separately by OpenDoor
 * and CloseDoor. Dispose ends the states and the door's movement, and refuses later state changes.
 */
#include "game/level/places/parking/GaraController.h"

#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/level/places/entities/PurchaseProgress.h"
#include "game/level/places/parking/GaraStates.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::Level {

namespace {
// A garage serving a bar carries the type Bar; its saved keys stay under the garage's id either way.
Orl::EntityType KindOf(const GaraView* view) {
    // A missing view, or one of a type other than Bar, counts as Parking.
    return view && view->Type() == Orl::EntityType::Bar ? Orl::EntityType::Bar : Orl::EntityType::Parking;
}

std::unique_ptr<EntityModel> MakeModel(int world, const Game::Config::ParkingConfig& config,
                                       Orl::EntityType type, Injection::Context& parent) {
    const std::string id =
        Game::Domain::GameModel::GenerateEntityID(world, Orl::EntityType::Parking, config.Number);
    const Game::Domain::GameModel& saved = *parent.Get<GameManager>().Model;
    // A saved level outside the table is junk: read as level 0.
    int lvl = saved.LoadPlaceLvl(id);
    // With three levels in the table, 0 to 2 are kept while 3 and -1 become 0. An empty table
    // gives 0 too, which is why EntranceFee checks for a missing level.
    if (lvl < 0 || lvl >= static_cast<int>(config.Lvls.size())) lvl = 0;
    auto model = std::make_unique<RoomModel>(id, lvl, config, saved.LoadPlaceVisualIndex(id));
    model->Type = type;
    model->IsPurchased = saved.LoadPlaceIsPurchased(id);
    model->Cash = std::max(0, saved.LoadPlaceCash(id));
    return model;
}
}  // namespace

// The base owns the model as its common type. The downcast to RoomModel holds because MakeModel
// builds nothing else, so Model and _model both point at the object the base keeps.
GaraController::GaraController(GaraView* view, const Game::Config::ParkingConfig& config, int world,
                               Injection::Context& parent)
    : EntityController(MakeModel(world, config, KindOf(view), parent)),
      Model(static_cast<RoomModel&>(EntityController::Model)),
      _model(&Model),
      _config(config),
      _view(view) {
    // Purchase and upgrade share one saved remainder under the garage's ID, so IsPurchased decides
    // which price it replaces. With a purchase price of 500 and 300 paid, the 200 left becomes
    // PricePurchase.
    auto& gameModel = *parent.Get<GameManager>().Model;
    // A partly paid purchase or upgrade resumes where the player left it.
    if (auto remaining = PurchaseProgress::LoadRemaining(
            gameModel, Model.ID, Model.IsPurchased ? Model.initPriceUpdate : Model.initPricePurchase)) {
        if (Model.IsPurchased)
            Model.PriceUpdate = *remaining;
        else
            Model.PricePurchase = *remaining;
    }
    Number = config.Number;
    if (view) {
        CameraAngleSign = view->CameraAngleSign();
        view->gameObject()->SetName(Model.ID);
        Position = view->transform()->position();
        // The door's full height is taken before any tween touches it. OpenDoor shrinks it to 0,
        // so the height to close to can't be read from the door later.
        if (auto* door = view->Door()) _doorScaleY = door->transform()->localScale().y;
    }
    auto* gameConfig = parent.TryGet<Game::Config::GameConfig>();
    Platform::Transform* spot =
        view && view->ItemBuyUpdateView() ? view->ItemBuyUpdateView()->transform() : nullptr;
    _itemBuyUpdate = std::make_unique<ItemController>(spot, gameConfig ? gameConfig->BuyUpdateRadius : 1.0f,
                                                      ItemType::BuyUpdate);
    _itemBuyUpdate->Area = Model.Area;
    _itemBuyUpdate->EntityType = Model.Type;
    if (!spot) _itemBuyUpdate->Position = Position;
    if (view && view->HudView()) view->HudView()->OnModelChanged(Model);

    _context = std::make_unique<Injection::Context>(&parent);
    _context->InstallByType<GaraController>(this);
    // The garage and the injector are both in the context before the state manager is injected
    // from it; the states get their _room from here.
    _injector = std::make_shared<Injection::Injector>(*_context);
    _context->Install(_injector);
    _injector->Inject(&_stateManager);
}

GaraController::~GaraController() {
    Dispose();
}

void GaraController::Initialize() {
    SwitchToState(std::make_unique<GaraInitializeState>());
}

void GaraController::Dispose() {
    if (_disposed) return;
    // Set before the states are disposed, so a state that tries to switch while ending is ignored
    // by SwitchToState. It also makes the destructor's second call harmless.
    _disposed = true;
    _stateManager.Dispose();
    if (_tweenDoor && _tweenDoor->IsActive()) _tweenDoor->Kill();
    _tweenDoor = nullptr;
    if (auto* v = _view.Get(); v && v->Door()) Platform::Tweening::DOKill(v->Door()->transform());
}

Platform::Transform* GaraController::Transform() const {
    auto* v = _view.Get();
    return v ? v->transform() : nullptr;
}

Platform::Vector3 GaraController::GetPosition() const {
    if (auto* t = Transform()) return t->position();
    return Position;
}

int GaraController::EntranceFee() const {
    const auto* lvl = _model->CurrentLvl();
    return lvl ? lvl->EntranceFee : 0;
}

Platform::Tweening::TweenPtr GaraController::TweenDoor(float scaleY) {
    if (_tweenDoor && _tweenDoor->IsActive()) _tweenDoor->Kill();
    _tweenDoor = nullptr;
    auto* v = _view.Get();
    auto* door = v ? v->Door() : nullptr;
    if (!door) return nullptr;
    auto* t = door->transform();
    // OpenDoor doesn't keep its tween, so an opening door is stopped here by its transform. The
    // new tween starts from the present height: a door of height 2 caught at 1 closes from 1 to 2,
    // still over the full kDoorTime.
    Platform::Tweening::DOKill(t);
    Platform::Vector3 end = t->localScale();
    end.y = scaleY;
    return Platform::Tweening::DOScale(t, end, kDoorTime);
}

void GaraController::OpenDoor() {
    _doorOpen = true;
    TweenDoor(0);
}

void GaraController::CloseDoor() {
    // The flag changes at once, not when the door has finished moving.
    _doorOpen = false;
    _tweenDoor = TweenDoor(_doorScaleY);
}

void GaraController::ShowHud(bool shown) {
    auto* v = _view.Get();
    if (!v) return;
    if (v->HudView()) v->HudView()->Show(shown);
    if (auto* spot = v->ItemBuyUpdateView(); spot && spot->gameObject()->activeSelf() != shown)
        spot->gameObject()->SetActive(shown);
}

void GaraController::ShowMeshes(bool shown) {
    auto* v = _view.Get();
    if (v && v->MeshesHolder()) v->MeshesHolder()->SetActive(shown);
}

}  // namespace Game::Level
