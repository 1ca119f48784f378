#pragma once
// A cleaner's post in the scene: the figure, its buy spot, the kind of spot it cleans, its trolley,
// the spot where the player wakes it and the place where it lies down when it dozes off.
#include "game/level/characters/staff/CleanerUnitView.h"
#include "game/level/places/entities/PlaceView.h"

namespace Game::Level {

class CleanerView : public PlaceView {
public:
    CleanerUnitView* GetUnitView() const { return _unitView.Get(); }
    ItemType TargetItem() const { return _targetItem; }
    ItemView* ItemWakeUpStaffView() const { return _itemWakeUpStaffView.Get(); }
    Platform::GameObject* ClearingTrolley() const { return _clearingTrolley.Get(); }
    Platform::Transform* SleepPosition() const { return _sleepPosition.Get(); }
    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Platform::Handle<CleanerUnitView> _unitView;
    ItemType _targetItem = ItemType::Clean;
    Platform::Handle<ItemView> _itemWakeUpStaffView;
    Platform::Handle<Platform::GameObject> _clearingTrolley;
    Platform::Handle<Platform::Transform> _sleepPosition;
};

}  // namespace Game::Level
