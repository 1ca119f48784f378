/*
 * Builds the guest reception from its record and the saved game: the model, a child injection
 * context for its states, then a check-in spot per desk and a queue per route in the view. Its
 * constructor also enters the idle state as its last step, so there is no separate start call.
 * Later calls report its position and cash pile, and Dispose ends the state.
 */
#include "game/level/places/reception/ReceptionController.h"

#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/level/places/cash/CashPileController.h"
#include "game/level/places/entities/PurchaseProgress.h"
#include "game/level/places/reception/ReceptionIdleState.h"
#include "kit/core/Log.h"

namespace Game::Level {

namespace {
std::unique_ptr<EntityModel> MakeModel(const Game::Config::ReceptionConfig& config,
                                       Injection::Context& parent) {
    const Game::Domain::GameModel& saved = *parent.Get<GameManager>().Model;
    const std::string id =
        Game::Domain::GameModel::GenerateEntityID(saved.Hotel, Orl::EntityType::Reception, 0);
    int lvl = saved.LoadPlaceLvl(id);
    // A saved level that the record does not have restarts at the first: with 3 levels, a saved 3
    // gives 0.
    if (lvl < 0 || lvl >= static_cast<int>(config.Lvls.size())) lvl = 0;
    auto model = std::make_unique<ReceptionModel>(id, lvl, Orl::EntityType::Reception, config);
    model->IsPurchased = true;
    model->Cash = saved.LoadPlaceCash(id);
    // A partly paid upgrade resumes where the player left it.
    if (auto remaining = PurchaseProgress::LoadRemaining(saved, id, model->initPriceUpdate))
        model->PriceUpdate = *remaining;
    return model;
}
}  // namespace

// The base class owns the model. The typed pointer set below refers to the same object, and the
// cast holds because MakeModel creates a ReceptionModel.
ReceptionController::ReceptionController(ReceptionView* view, const Game::Config::ReceptionConfig& config,
                                         Injection::Context& parent)
    : EntityController(MakeModel(config, parent)), _view(view) {
    _receptionModel = static_cast<ReceptionModel*>(&Model);
    // States get their fields from this child context, which adds the reception itself to what the
    // parent offers.
    _context = std::make_unique<Injection::Context>(&parent);
    _context->InstallByType<ReceptionController>(this);
    _injector = std::make_shared<Injection::Injector>(*_context);
    _context->Install(_injector);
    _injector->Inject(&_stateManager);

    auto* gameConfig = parent.TryGet<Game::Config::GameConfig>();
    // Without a game config the radii fall back to fixed values, here 0.75.
    const float deskRadius = gameConfig ? gameConfig->ReceptionItemRadius : 0.75f;
    if (view) {
        Position = view->transform()->position();
        if (auto* hud = view->HudView()) hud->OnModelChanged(Model);
        for (auto& h : view->Items()) {
            auto* spot = h.Get();
            if (!spot) continue;
            // Bound to its view, so the desk's bar follows the check-in.
            const ItemType type = spot->Type() != ItemType::None ? spot->Type() : ItemType::ReceptionDesk;
            auto item = std::make_unique<ItemReceptionController>(spot->transform(), deskRadius, type, spot);
            item->EntityType = Orl::EntityType::Reception;
            _items.push_back(std::move(item));
        }
        // With no pile spot in the view this stays null, and CollectCashPiles then adds nothing.
        if (auto* pile = view->ItemCashPileView())
            _itemCashPile = std::make_unique<ItemController>(
                pile->transform(), gameConfig ? gameConfig->CashPileRadius : 1.0f, ItemType::CashPile);
        Platform::Transform* buy =
            view->ItemBuyUpdateView() ? view->ItemBuyUpdateView()->transform() : nullptr;
        _itemBuyUpdate = std::make_unique<ItemController>(
            buy, gameConfig ? gameConfig->BuyUpdateRadius : 1.0f, ItemType::BuyUpdate);
        _itemBuyUpdate->EntityType = Orl::EntityType::Reception;
        // With no transform to follow, the buy spot is placed at the reception itself.
        if (!buy) _itemBuyUpdate->Position = Position;
        // Empty handles are skipped, so later queues move down an index: routes A, none, B give
        // queue 0 for A and queue 1 for B.
        for (auto& h : view->Lines()) {
            auto* route = h.Get();
            if (!route) continue;
            auto points = route->Points();
            if (points.size() < 2)
                Game::Log::Error("[ReceptionController] A queue route has fewer than two places");
            _lines.emplace_back(points);
        }
        // Compares what was really built, after empty handles were dropped. With 3 spots and 2
        // queues the error is logged and construction goes on.
        if (_lines.size() < _items.size())
            Game::Log::Error("[ReceptionController] " + std::to_string(_items.size()) + " desk spots but " +
                             std::to_string(_lines.size()) +
                             " queue routes; the spots without a route stay shut");
    }
    // Covers a reception without a view, so that ItemBuyUpdate's spot exists in either case.
    if (!_itemBuyUpdate)
        _itemBuyUpdate = std::make_unique<ItemController>(nullptr, 1.0f, ItemType::BuyUpdate);
    // Kept last because the state is given this reception and may use its spots and queues as soon
    // as it starts.
    _stateManager.SwitchToState(std::make_unique<ReceptionIdleState>());
}

// Ends the state while the spots, queues and context it may use still exist; members are destroyed
// after this body.
ReceptionController::~ReceptionController() {
    Dispose();
}

Platform::Transform* ReceptionController::Transform() const {
    auto* v = _view.Get();
    return v ? v->transform() : nullptr;
}

// Follows the view while it lives, then falls back to the position stored at construction.
Platform::Vector3 ReceptionController::GetPosition() const {
    if (auto* t = Transform()) return t->position();
    return Position;
}

// Can be called early; the destructor's later call then returns at once.
void ReceptionController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _stateManager.Dispose();
}

// The binding holds plain pointers to this reception's spot and model, so it must be dropped
// before the reception is destroyed.
void ReceptionController::CollectCashPiles(std::vector<CashPileBinding>& out) {
    auto* view = View();
    if (view && view->CashPileView() && _itemCashPile && _receptionModel)
        out.push_back({view->CashPileView(), _itemCashPile.get(), _receptionModel});
}

}  // namespace Game::Level
