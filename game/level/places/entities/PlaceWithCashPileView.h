#pragma once
// A place with walls that keeps its takings in one cash pile, collected at one spot.
#include "game/level/places/cash/CashPileView.h"
#include "game/level/places/entities/ItemView.h"
#include "game/level/places/entities/PlaceWithWallsView.h"

namespace Game::Level {

class PlaceWithCashPileView : public PlaceWithWallsView {
public:
    Game::Level::CashPileView* CashPileView() const { return _cashPileView.Get(); }
    ItemView* ItemCashPileView() const { return _itemCashPileView.Get(); }
    void VisitFields(Platform::FieldVisitor& v) override;

protected:
    Platform::Handle<Game::Level::CashPileView> _cashPileView;
    Platform::Handle<ItemView> _itemCashPileView;
};

}  // namespace Game::Level
