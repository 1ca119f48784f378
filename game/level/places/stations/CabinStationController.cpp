/*
 * Builds a station of guest cabins from saved state and keeps a map of which cabins can take a
 * guest. The constructor makes the model first, then the cabins with their saved visit counts,
 * then the cash spots and the queue. After that a caller finds a cabin with GetAvailableCabine and
 * claims it with TakeCabine; both work on the flags in the map alone. The cabins are owned by
 * _cabines, and the map only points to them, so the two are filled together.
 */
#include "game/level/places/stations/CabinStationController.h"

#include <algorithm>

#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/level/places/cash/CashPileController.h"

namespace Game::Level {

bool* FindCabineFlag(CabineMap& map, const ItemController* spot) {
    // The binding is by reference, so the address returned is that of the flag inside the map. It
    // holds only until the map grows or shrinks.
    for (auto& [cabin, flag] : map)
        if (cabin == spot) return &flag;
    return nullptr;
}

namespace {
// Runs before the base class exists, so the manager comes from parent and not from _gameManager. A
// negative saved level is raised to 0.
std::unique_ptr<EntityModel> MakeToiletModel(Orl::EntityType type, const Game::Config::ToiletConfig& config,
                                             Injection::Context& parent) {
    auto& saved = *parent.Get<GameManager>().Model;
    const std::string id = StationId(saved.Hotel, type, config.Number);
    auto model = std::make_unique<ToiletModel>(id, std::max(0, saved.LoadPlaceLvl(id)), type, config,
                                               saved.LoadPlaceVisualIndex(id));
    model->IsPurchased = saved.LoadPlaceIsPurchased(id);
    return model;
}
}  // namespace

CabinStationController::CabinStationController(PlaceWithCashPileView* view, const CabineViews* cabins,
                                               RouteView* line, Orl::EntityType type,
                                               const Game::Config::ToiletConfig& config,
                                               Injection::Context& parent, int cabinsWithoutView)
    : StationController(MakeToiletModel(type, config, parent), view, parent), _view(view) {
    _model = static_cast<ToiletModel*>(&Model);
    Number = config.Number;
    auto& saved = *_gameManager->Model;
    auto* gameConfig = parent.TryGet<Game::Config::GameConfig>();
    const float radius = gameConfig ? gameConfig->ToiletItemRadius : 0.5f;
    const int visitsMax = gameConfig ? gameConfig->ToiletVisitsCountMax : 0;
    auto addCabin = [&](ItemToiletCabineView* cabinView, ItemType itemType, int index) {
        // The id keys the saved visit count, and the index counts live views only: handles A,
        // null, B give A index 0 and B index 1. Reordering views of one type would hand a cabin
        // another one's saved count.
        const std::string cabinId = Model.ID + ItemTypeName(itemType) + std::to_string(index);
        auto cabin = std::make_unique<ItemToiletController>(cabinView ? cabinView->transform() : nullptr,
                                                            radius, itemType, cabinView, cabinId, Model.Area);
        cabin->EntityType = type;
        // A place not bought takes no supplies: its spots are out of service until then.
        cabin->Owner = &Model;
        cabin->VisitsCountMax = visitsMax;
        cabin->StayDuration = _model->StayDuration;
        cabin->SetVisitsCount(saved.LoadVisitsCount(cabinId));
        if (cabinView) cabin->InventoryType = cabinView->TargetInventory();
        if (!cabinView) cabin->Position = Platform::Vector3{static_cast<float>(index), 0, 0};
        // The map takes its pointer before the move below empties cabin. The visit limit and the
        // saved count are set by now, so IsAvailable is asked about the restored cabin.
        _cabinesMap.emplace_back(cabin.get(), cabin->IsAvailable());
        _cabines.push_back(std::move(cabin));
    };
    if (view) {
        int i = 0;
        for (auto& h : cabins ? *cabins : CabineViews{}) {
            auto* cabinView = h.Get();
            if (!cabinView) continue;
            addCabin(cabinView, cabinView->Type(), i++);
        }
    } else {
        const ItemType itemType = type == Orl::EntityType::WC        ? ItemType::DropInventoryToilet
                                  : type == Orl::EntityType::TeaRoom ? ItemType::DropInventoryTea
                                                                     : ItemType::DropInventorySauna;
        const auto inventory = type == Orl::EntityType::WC        ? Game::Config::InventoryType::ToiletPaper
                               : type == Orl::EntityType::TeaRoom ? Game::Config::InventoryType::Tea
                                                                  : Game::Config::InventoryType::SaunaCoal;
        for (int i = 0; i < cabinsWithoutView; ++i) {
            addCabin(nullptr, itemType, i);
            _cabines.back()->InventoryType = inventory;
        }
    }
    MakeSpots(gameConfig ? gameConfig->BuyUpdateRadius : 1.0f, gameConfig ? gameConfig->CashPileRadius : 1.0f,
              view ? view->ItemCashPileView() : nullptr);
    MakeLine(line);
}

// Claims nothing: with flags false, true, true it returns the second cabin on every call until
// TakeCabine lowers that flag.
ItemToiletController* CabinStationController::GetAvailableCabine() const {
    for (auto& [cabin, flag] : _cabinesMap)
        if (flag) return cabin;
    return nullptr;
}

void CabinStationController::TakeCabine(ItemToiletController* cabin) {
    if (bool* flag = FindCabineFlag(_cabinesMap, cabin)) *flag = false;
}

void CabinStationController::CollectCashPiles(std::vector<CashPileBinding>& out) {
    if (auto* view = View(); view && _model)
        out.push_back({view->CashPileView(), _itemCashPile.get(), _model});
}

}  // namespace Game::Level
