#pragma once
// A guest room in the world: walls per level, the meshes shown once bought, and its buy spot.
#include "game/level/places/entities/PlaceWithWallsView.h"

namespace Game::Level {

class RoomView : public PlaceWithWallsView {
public:
    // The interior look of a decor variant (the first when it has no variants).
    ConstructionItemView* Inside() const { return _inside.Get(); }
    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Platform::Handle<ConstructionItemView> _inside;
};

}  // namespace Game::Level
