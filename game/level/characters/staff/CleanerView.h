#pragma once
// A cleaner's post in the scene: the figure, its HUD and buy spot, the kind of spot it cleans, its
// trolley, the spot where the player wakes it and the place where it lies down when it dozes off.
// The configuration record is the facilities table's row for the post's number, handed over by the
// entity module before the cleaner is built.
#include "game/core/config/FacilityConfigs.h"
#include "game/level/characters/staff/CleanerUnitView.h"
#include "game/level/places/entities/EntityWithHudView.h"
#include "game/level/places/entities/ItemReusableView.h"
#include "game/level/places/entities/ItemView.h"

namespace Game::Level {

class CleanerView : public EntityWithHudView {
public:
    CleanerView() { _type = Orl::EntityType::Cleaner; }
    ItemType TargetItem() const { return _targetItem; }
    const Game::Config::CleanerConfig& Config() const { return _config; }
    void SetConfig(const Game::Config::CleanerConfig& config) { _config = config; }
    CleanerUnitView* GetUnitView() const { return _unitView.Get(); }
    ItemView* ItemBuyUpdateView() const { return _itemBuyUpdateView.Get(); }
    ItemReusableView* ItemWakeUpStaffView() const { return _itemWakeUpStaffView.Get(); }
    Platform::GameObject* ClearingTrolley() const { return _clearingTrolley.Get(); }
    Platform::Transform* SleepPosition() const { return _sleepPosition.Get(); }
    void VisitFields(Platform::FieldVisitor& v) override;

private:
    ItemType _targetItem = ItemType::Clean;
    Game::Config::CleanerConfig _config;
    Platform::Handle<CleanerUnitView> _unitView;
    Platform::Handle<ItemView> _itemBuyUpdateView;
    Platform::Handle<ItemReusableView> _itemWakeUpStaffView;
    Platform::Handle<Platform::GameObject> _clearingTrolley;
    Platform::Handle<Platform::Transform> _sleepPosition;
};

}  // namespace Game::Level
