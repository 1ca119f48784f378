#pragma once
// The reception in the scene: its desk spots and, per spot, the route its queue stands on. The desks
// are plain spot views: a desk with a bar would start the check-in tutorial step, which the
// new-player flow does not take yet (it leads to the first room first).
#include <vector>

#include "game/level/places/cash/CashPileView.h"
#include "game/level/places/entities/ItemView.h"
#include "game/level/places/entities/PlaceView.h"
#include "game/level/places/reception/RouteView.h"

namespace Game::Level {

class ReceptionView : public PlaceView {
public:
    const std::vector<Platform::Handle<RouteView>>& Lines() const { return _lines; }
    const std::vector<Platform::Handle<ItemView>>& Items() const { return _items; }
    ItemView* ItemCashPileView() const { return _itemCashPileView.Get(); }
    // The pile the entrance fees show in, collected by the player at the cash-pile spot.
    Game::Level::CashPileView* CashPileView() const { return _cashPileView.Get(); }
    void VisitFields(Platform::FieldVisitor& v) override;

private:
    std::vector<Platform::Handle<RouteView>> _lines;
    std::vector<Platform::Handle<ItemView>> _items;
    Platform::Handle<ItemView> _itemCashPileView;
    Platform::Handle<Game::Level::CashPileView> _cashPileView;
};

}  // namespace Game::Level
