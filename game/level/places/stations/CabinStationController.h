#pragma once
// A station whose guests use cabins that count visits: toilet blocks, saunas and tea rooms. The
// cabin map keeps the view's order, which is the order of every search; a cabin's flag is true when
// it can take a guest, false while a guest walks to it or sits in it and while it waits for a supply.
#include <memory>
#include <utility>
#include <vector>

#include "game/level/places/entities/PlaceWithCashPileView.h"
#include "game/level/places/reception/RouteView.h"
#include "game/level/places/stations/ItemToiletCabineView.h"
#include "game/level/places/stations/ItemToiletController.h"
#include "game/level/places/stations/StationController.h"
#include "game/level/places/stations/ToiletModel.h"

namespace Game::Level {

using CabineMap = std::vector<std::pair<ItemToiletController*, bool>>;
using CabineViews = std::vector<Platform::Handle<ItemToiletCabineView>>;

// The flag of a spot in a map, none when the spot is not in it.
bool* FindCabineFlag(CabineMap& map, const ItemController* spot);

class CabinStationController : public StationController {
public:
    // The states reach into the spots, which go with this class: end them first.
    ~CabinStationController() override { Dispose(); }
    ToiletModel* Toilet() const { return _model; }
    PlaceWithCashPileView* View() const { return _view.Get(); }
    CabineMap& CabinesMap() { return _cabinesMap; }
    const CabineMap& CabinesMap() const { return _cabinesMap; }

    // The first cabin in map order that can take a guest, or none.
    ItemToiletController* GetAvailableCabine() const;
    // A guest is on its way to the cabin: it takes no one else until the guest has left it.
    void TakeCabine(ItemToiletController* cabin);

    void CollectCashPiles(std::vector<CashPileBinding>& out) override;

protected:
    // Builds the model from the saved state and one cabin per cabin view (the saved visit counts,
    // VisitsCountMax visits per refill), the queue on the line. Without a view (tests) the cabins are
    // cabinsWithoutView spots in a row. The views of toilets and of saunas each hold their cabins
    // and line in their own order, so they are handed in here.
    CabinStationController(PlaceWithCashPileView* view, const CabineViews* cabins, RouteView* line,
                           Orl::EntityType type, const Game::Config::ToiletConfig& config,
                           Injection::Context& parent, int cabinsWithoutView);

    ToiletModel* _model = nullptr;
    Platform::Handle<PlaceWithCashPileView> _view;
    std::vector<std::unique_ptr<ItemToiletController>> _cabines;
    CabineMap _cabinesMap;
};

}  // namespace Game::Level
