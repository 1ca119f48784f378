#pragma once
// The car park's desk in the scene: its desk spots, the one route its cars queue on, its cash pile
// and where its receptionists stand. Its record (check-in time, wait, levels) comes from the world's
// facility table, set by the car park module before the desk is built.
#include <vector>

#include "game/core/config/FacilityConfigs.h"
#include "game/level/places/cash/CashPileView.h"
#include "game/level/places/entities/ItemFillBarView.h"
#include "game/level/places/entities/ItemView.h"
#include "game/level/places/entities/PlaceView.h"
#include "game/level/places/reception/RouteView.h"

namespace Game::Level {

class ReceptionParkingView : public PlaceView {
public:
    const Game::Config::ReceptionConfig& Config() const { return _config; }
    void SetConfig(const Game::Config::ReceptionConfig& config) { _config = config; }
    const std::vector<Platform::Handle<ItemFillBarView>>& Items() const { return _items; }
    RouteView* Line() const { return _line.Get(); }
    Game::Level::CashPileView* CashPileView() const { return _cashPileView.Get(); }
    ItemView* ItemCashPileView() const { return _itemCashPileView.Get(); }
    Platform::Transform* ReceptionPoint() const { return _receptionPoint.Get(); }
    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Game::Config::ReceptionConfig _config;
    Platform::Handle<RouteView> _line;
    std::vector<Platform::Handle<ItemFillBarView>> _items;
    Platform::Handle<Game::Level::CashPileView> _cashPileView;
    Platform::Handle<ItemView> _itemCashPileView;
    Platform::Handle<Platform::Transform> _receptionPoint;
};

}  // namespace Game::Level
