#pragma once
// A place with a cash pile whose spots take a supply (each with its aim point and guest spot).
#include <vector>

#include "game/level/places/entities/ItemAimView.h"
#include "game/level/places/entities/PlaceWithCashPileView.h"

namespace Game::Level {

class PlaceWithItemsAimView : public PlaceWithCashPileView {
public:
    const std::vector<Platform::Handle<ItemAimView>>& Items() const { return _items; }
    void VisitFields(Platform::FieldVisitor& v) override;

protected:
    std::vector<Platform::Handle<ItemAimView>> _items;
};

}  // namespace Game::Level
