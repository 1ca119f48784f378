#pragma once
// A place with a cash pile whose items are used again and again (a room's bath and bed), plus the
// item the tutorial points at.
#include <vector>

#include "game/level/places/entities/ItemReusableView.h"
#include "game/level/places/entities/PlaceWithCashPileView.h"

namespace Game::Level {

class PlaceWithItemsReusableView : public PlaceWithCashPileView {
public:
    const std::vector<Platform::Handle<ItemReusableView>>& Items() const { return _items; }
    ItemReusableView* ItemTutorial() const { return _itemTutorial.Get(); }
    void VisitFields(Platform::FieldVisitor& v) override;

protected:
    std::vector<Platform::Handle<ItemReusableView>> _items;
    Platform::Handle<ItemReusableView> _itemTutorial;
};

}  // namespace Game::Level
