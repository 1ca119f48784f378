#pragma once
// A toilet block in the world: its cabins in order, its cash-pile spot, and the walls and meshes of
// a place. Saunas and tea rooms extend it with their supply gauge.
#include <vector>

#include "game/level/places/entities/PlaceWithCashPileView.h"
#include "game/level/places/reception/RouteView.h"
#include "game/level/places/stations/ItemToiletCabineView.h"

namespace Game::Level {

class ToiletView : public PlaceWithCashPileView {
public:
    const std::vector<Platform::Handle<ItemToiletCabineView>>& Items() const { return _items; }
    void PlayToiletSparkle();
    void VisitFields(Platform::FieldVisitor& v) override;
    // The queue route in front of the place; none when the place takes no queue.
    RouteView* Line() const { return _line.Get(); }

protected:
    Platform::Handle<RouteView> _line;
    std::vector<Platform::Handle<ItemToiletCabineView>> _items;
    Platform::Handle<Platform::GameObject> _sparkleRoom;
};

}  // namespace Game::Level
