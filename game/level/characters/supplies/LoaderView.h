#pragma once
// A loader (or, as WaiterView, a waiter) in the world: his post with its buy spot and HUD, his body
// (the unit view that walks the level's grid and holds the stack he carries), the spot where the
// player wakes him, the place where he lies down when he dozes off, and the number that picks his
// configuration and his areas. The configuration record is the facilities table's row for that
// number, handed over by the supply module before the loader is built.
#include "game/core/config/FacilityConfigs.h"
#include "game/core/data/InventoryType.h"
#include "game/level/characters/staff/LoaderUnitView.h"
#include "game/level/places/entities/EntityWithHudView.h"
#include "game/level/places/entities/ItemReusableView.h"
#include "game/level/places/entities/ItemView.h"
#include "platform/engine/Handle.h"

namespace Game::Level {

class LoaderView : public EntityWithHudView {
public:
    LoaderView() { _type = Orl::EntityType::Loader; }
    Game::Config::InventoryType TargetInventory() const { return _targetInventory; }
    const Game::Config::LoaderConfig& Config() const { return _config; }
    void SetConfig(const Game::Config::LoaderConfig& config) { _config = config; }
    LoaderUnitView* GetUnitView() const { return _unitView.Get(); }
    // Where carried items stack: the body's holder, else the post's own.
    Platform::Transform* InventoryHolder() const;
    // What moves when he walks: the unit view, else the whole post (an older layout without one).
    Platform::Transform* Mover() const;
    Platform::GameObject* Body() const { return _body.Get(); }
    ItemView* ItemBuyUpdateView() const { return _itemBuyUpdateView.Get(); }
    ItemReusableView* ItemWakeUpStaffView() const { return _itemWakeUpStaffView.Get(); }
    Platform::Transform* SleepPosition() const { return _sleepPosition.Get(); }
    Platform::GameObject* BuffSpeedEffect() const { return _buffSpeedParticles.Get(); }
    virtual bool IsWaiter() const { return false; }

    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Game::Config::InventoryType _targetInventory = Game::Config::InventoryType::SaunaCoal;
    Game::Config::LoaderConfig _config;
    Platform::Handle<LoaderUnitView> _unitView;
    Platform::Handle<ItemView> _itemBuyUpdateView;
    Platform::Handle<ItemReusableView> _itemWakeUpStaffView;
    Platform::Handle<Platform::Transform> _sleepPosition;
    // Posts laid out before the figure had its own unit view keep their holder and body here.
    Platform::Handle<Platform::Transform> _inventoryHolder;
    Platform::Handle<Platform::GameObject> _body;
    Platform::Handle<Platform::GameObject> _buffSpeedParticles;
};

class WaiterView : public LoaderView {
public:
    bool IsWaiter() const override { return true; }
};

}  // namespace Game::Level
