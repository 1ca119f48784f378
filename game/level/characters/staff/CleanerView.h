#pragma once
// A cleaner's post in the scene: the figure, its buy spot, the kind of spot it cleans.
#include "game/level/characters/guests/UnitView.h"
#include "game/level/places/entities/PlaceView.h"

namespace Game::Level {

class CleanerView : public PlaceView {
public:
    Unit::UnitView* GetUnitView() const { return _unitView.Get(); }
    ItemType TargetItem() const { return _targetItem; }
    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Platform::Handle<Unit::UnitView> _unitView;
    ItemType _targetItem = ItemType::Clean;
};

}  // namespace Game::Level
