#pragma once
// A place with a cash pile whose spots show a fill bar while work is left on them.
#include <vector>

#include "game/level/places/entities/ItemFillBarView.h"
#include "game/level/places/entities/PlaceWithCashPileView.h"

namespace Game::Level {

class PlaceWithItemsFillBarView : public PlaceWithCashPileView {
public:
    const std::vector<Platform::Handle<ItemFillBarView>>& Items() const { return _items; }
    void VisitFields(Platform::FieldVisitor& v) override;

protected:
    std::vector<Platform::Handle<ItemFillBarView>> _items;
};

}  // namespace Game::Level
