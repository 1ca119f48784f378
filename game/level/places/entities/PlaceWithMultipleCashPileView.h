#pragma once
// A place with walls that keeps its takings in several cash piles (one per table), each collected
// at its own spot, in the same order.
#include <vector>

#include "game/level/places/cash/CashPileView.h"
#include "game/level/places/entities/ItemView.h"
#include "game/level/places/entities/PlaceWithWallsView.h"

namespace Game::Level {

class PlaceWithMultipleCashPileView : public PlaceWithWallsView {
public:
    const std::vector<Platform::Handle<CashPileView>>& CashPileViews() const { return _cashPileViews; }
    const std::vector<Platform::Handle<ItemView>>& ItemCashPileView() const { return _itemCashPileView; }
    void VisitFields(Platform::FieldVisitor& v) override;

protected:
    std::vector<Platform::Handle<CashPileView>> _cashPileViews;
    std::vector<Platform::Handle<ItemView>> _itemCashPileView;
};

}  // namespace Game::Level
