#pragma once
// A soda machine in the world: a place with walls whose takings pile up in one cash pile, the queue
// route in front of it, its configuration record and the spots where a can is taken. No world
// places one yet and no module drives it; its controller comes with the feature that sells from it.
#include <vector>

#include "game/core/config/FacilityConfigs.h"
#include "game/level/places/entities/ItemAimView.h"
#include "game/level/places/entities/PlaceWithCashPileView.h"
#include "game/level/places/reception/RouteView.h"

namespace Game::Level {

class SodaView : public PlaceWithCashPileView {
public:
    RouteView* Line() const { return _line.Get(); }
    const Game::Config::ToiletConfig& Config() const { return _config; }
    void SetConfig(const Game::Config::ToiletConfig& config) { _config = config; }
    const std::vector<Platform::Handle<ItemAimView>>& Items() const { return _items; }
    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Platform::Handle<RouteView> _line;
    Game::Config::ToiletConfig _config;
    std::vector<Platform::Handle<ItemAimView>> _items;
};

}  // namespace Game::Level
