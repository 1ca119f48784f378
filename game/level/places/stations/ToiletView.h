#pragma once
// A toilet block in the world: its cabins in order, its cash-pile spot, and the walls and meshes of
// a place. Saunas and tea rooms extend it with their supply gauge.
#include <vector>

#include "game/level/places/cash/CashPileView.h"
#include "game/level/places/entities/PlaceWithWallsView.h"
#include "game/level/places/reception/RouteView.h"
#include "game/level/places/stations/ItemToiletCabineView.h"

namespace Game::Level {

class ToiletView : public PlaceWithWallsView {
public:
    const std::vector<Platform::Handle<ItemToiletCabineView>>& Items() const { return _items; }
    ItemView* ItemCashPileView() const { return _itemCashPileView.Get(); }
    CashPileView* CashPile() const { return _cashPileView.Get(); }
    void PlayToiletSparkle();
    void VisitFields(Platform::FieldVisitor& v) override;
    // The queue route in front of the place; none when the place takes no queue.
    RouteView* Line() const { return _line.Get(); }

protected:
    Platform::Handle<RouteView> _line;
    std::vector<Platform::Handle<ItemToiletCabineView>> _items;
    Platform::Handle<ItemView> _itemCashPileView;
    Platform::Handle<CashPileView> _cashPileView;
    Platform::Handle<Platform::GameObject> _sparkleRoom;
};

}  // namespace Game::Level
