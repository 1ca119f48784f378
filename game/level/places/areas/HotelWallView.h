#pragma once
// A partition of the hotel that goes once the area on its far side is bought.
#include "game/level/places/entities/ConstructionItemView.h"

namespace Game::Level {

class HotelWallView : public Platform::MonoBehaviour {
public:
    int HideOnArea() const { return _hideOnArea; }
    ConstructionItemView* Walls() const { return _walls.Get(); }
    void VisitFields(Platform::FieldVisitor& v) override;

private:
    int _hideOnArea = 0;
    Platform::Handle<ConstructionItemView> _walls;
};

}  // namespace Game::Level
