/*
 * Builds the car park's desk from its record and the saved game: first the model, then a child
 * injection context for its states, then the spots and the two queues found through the view. The
 * constructor enters no state; Initialize does that once the garages are known. From then on the
 * idle state drives upgrades through the model and the buy spot held here, until Dispose ends the
 * state.
 */
#include "game/level/places/parking/ReceptionParkingController.h"

#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/level/places/cash/CashPileController.h"
#include "game/level/places/entities/PurchaseProgress.h"
#include "game/level/places/parking/ReceptionParkingIdleState.h"
#include "game/progression/PrestigeManager.h"
#include "kit/core/Log.h"

namespace Game::Level {

namespace {
std::unique_ptr<EntityModel> MakeModel(const Game::Config::ReceptionConfig& config,
                                       Injection::Context& parent) {
    const Game::Domain::GameModel& saved = *parent.Get<GameManager>().Model;
    const std::string id =
        Game::Domain::GameModel::GenerateEntityID(saved.Hotel, Orl::EntityType::ReceptionParking, 0);
    int lvl = saved.LoadPlaceLvl(id);
    // A saved level outside the record's list falls back to the first: with 5 levels, 0 to 4 are
    // kept, while 5 or -1 becomes 0.
    if (lvl < 0 || lvl >= static_cast<int>(config.Lvls.size())) lvl = 0;
    // Without a prestige manager the price multiplier is 1, which leaves prices as configured.
    const auto* prestige = Game::Progression::PrestigeManager::Instance();
    auto model =
        std::make_unique<ReceptionModel>(id, lvl, Orl::EntityType::ReceptionParking, config,
                                         prestige ? prestige->GetCurrentWorldPriceMultiplier() : 1.0f);
    model->IsPurchased = true;
    // A negative saved amount is read as an empty pile.
    model->Cash = std::max(0, saved.LoadPlaceCash(id));
    // A partly paid upgrade resumes where the player left it.
    if (auto remaining = PurchaseProgress::LoadRemaining(saved, id, model->initPriceUpdate))
        model->PriceUpdate = *remaining;
    return model;
}
}  // namespace

// The base class takes the new model first, so the Model reference can then bind to that same
// object. The downcast holds because MakeModel creates a ReceptionModel.
ReceptionParkingController::ReceptionParkingController(ReceptionParkingView* view,
                                                       const Game::Config::ReceptionConfig& config,
                                                       Injection::Context& parent)
    : EntityController(MakeModel(config, parent)),
      Model(static_cast<ReceptionModel&>(EntityController::Model)),
      _model(&Model),
      _config(config),
      _view(view) {
    // The child context adds this desk to what the parent offers, so a state can be given both the
    // desk and shared objects such as the game manager.
    _context = std::make_unique<Injection::Context>(&parent);
    _context->InstallByType<ReceptionParkingController>(this);
    _injector = std::make_shared<Injection::Injector>(*_context);
    _context->Install(_injector);
    _injector->Inject(&_stateManager);

    auto* gameConfig = parent.TryGet<Game::Config::GameConfig>();
    const float deskRadius = gameConfig ? gameConfig->ReceptionItemRadius : 0.75f;
    Platform::Transform* buy = nullptr;
    if (view) {
        Position = view->transform()->position();
        CameraAngleSign = view->CameraAngleSign();
        if (auto* hud = view->HudView()) hud->OnModelChanged(Model);
        for (auto& h : view->Items()) {
            auto* spot = h.Get();
            if (!spot) continue;
            // A spot with no type set in the scene counts as a car check-in spot.
            const ItemType type = spot->Type() != ItemType::None ? spot->Type() : ItemType::ReceptionCar;
            auto item = std::make_unique<ItemReceptionController>(spot->transform(), deskRadius, type, spot);
            item->EntityType = Orl::EntityType::ReceptionParking;
            _items.push_back(std::move(item));
        }
        if (auto* pile = view->ItemCashPileView())
            _itemCashPile = std::make_unique<ItemController>(
                pile->transform(), gameConfig ? gameConfig->CashPileRadius : 1.0f, ItemType::CashPile);
        if (_itemCashPile) _itemCashPile->EntityType = Orl::EntityType::ReceptionParking;
        buy = view->ItemBuyUpdateView() ? view->ItemBuyUpdateView()->transform() : nullptr;
        if (auto* route = view->Line()) {
            auto points = route->Points();
            if (points.empty()) Game::Log::Error("[ReceptionParkingController] The car queue has no places");
            // Both queues get the same points but track their occupants separately, so a car in
            // one does not make the place taken in the other.
            _line = LineController(points);
            _lineCar = LineCarController(points);
        } else {
            Game::Log::Error("[ReceptionParkingController] The car park has no queue route; no cars come");
        }
    }
    // Made even when there is no view or buy spot in the scene, because the idle state subscribes
    // to it without a null check. It then sits at the desk's own position.
    _itemBuyUpdate = std::make_unique<ItemController>(buy, gameConfig ? gameConfig->BuyUpdateRadius : 1.0f,
                                                      ItemType::BuyUpdate);
    _itemBuyUpdate->EntityType = Orl::EntityType::ReceptionParking;
    if (!buy) _itemBuyUpdate->Position = Position;
}

ReceptionParkingController::~ReceptionParkingController() {
    Dispose();
}

// Call after the garages are registered: the idle state looks up the first one a single time, when
// it starts.
void ReceptionParkingController::Initialize() {
    _stateManager.SwitchToState(std::make_unique<ReceptionParkingIdleState>());
}

Platform::Vector3 ReceptionParkingController::GetPosition() const {
    if (auto* v = _view.Get()) return v->transform()->position();
    return Position;
}

// Adds nothing unless both the pile's view and its spot exist. The binding points into this desk,
// so it must not outlive it.
void ReceptionParkingController::CollectCashPiles(std::vector<CashPileBinding>& out) {
    auto* v = _view.Get();
    if (v && v->CashPileView() && _itemCashPile)
        out.push_back({v->CashPileView(), _itemCashPile.get(), &Model});
}

// The flag lets an explicit call be followed by the destructor's without ending the state twice.
void ReceptionParkingController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _stateManager.Dispose();
}

}  // namespace Game::Level
