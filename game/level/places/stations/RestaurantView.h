#pragma once
// The restaurant in the world: its tables in order, one cash-pile spot per table, and the walls and
// meshes of a place.
#include <vector>

#include "game/level/places/entities/PlaceWithMultipleCashPileView.h"
#include "game/level/places/reception/RouteView.h"
#include "game/level/places/stations/ItemRestaurantTableView.h"

namespace Game::Level {

class RestaurantView : public PlaceWithMultipleCashPileView {
public:
    const std::vector<Platform::Handle<ItemRestaurantTableView>>& Items() const { return _items; }
    // One pile per table, in table order, beside that table's cash-pile spot (the base's lists).
    void PlayToiletSparkle();
    void VisitFields(Platform::FieldVisitor& v) override;
    // The queue route in front of the place; none when the place takes no queue.
    RouteView* Line() const { return _line.Get(); }

private:
    Platform::Handle<RouteView> _line;
    std::vector<Platform::Handle<ItemRestaurantTableView>> _items;
    Platform::Handle<Platform::GameObject> _sparkleRoom;
};

}  // namespace Game::Level
