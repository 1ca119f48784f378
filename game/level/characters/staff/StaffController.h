#pragma once
// What the supply module may ask of a character that fetches and carries supplies (the player, the
// loaders, the waiters), and the arrivals it hears back. The commands do nothing by default: the
// player ignores them all, and each staff kind overrides what it does.
#include "game/core/data/InventoryType.h"
#include "game/level/places/entities/EntityUpdatableController.h"
#include "kit/core/timer/OneListener.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"

namespace Game::Level {

class StaffController : public EntityUpdatableController {
public:
    using StaffEvent = Game::Core::Event<StaffController*>;

    StaffEvent ON_PURCHASED() { return StaffEvent(_onPurchased); }
    StaffEvent ON_ARRIVED_HOME() { return StaffEvent(_onArrivedHome); }
    StaffEvent ON_ARRIVED_TO_ITEM() { return StaffEvent(_onArrivedToItem); }
    StaffEvent ON_ARRIVED_TO_UTILITY() { return StaffEvent(_onArrivedToUtility); }

    // Items carried now; kept by the supply module.
    int Inventories = 0;

    virtual Platform::Transform* InventoryHolder() const = 0;
    virtual Game::Config::InventoryType TargetInventory() const { return _targetInventory; }
    virtual void SetTargetInventory(Game::Config::InventoryType type) { _targetInventory = type; }
    virtual int Area() const { return -1; }
    virtual int Number() const { return _number; }
    virtual void InitializeStaff() {}
    virtual void Dispose() {}
    virtual void WalkToItem(Platform::Vector3, bool) {}
    virtual void WalkToTable(Platform::Vector3, bool) {}
    virtual void WalkHome(bool) {}
    virtual void ArrivedToUtility() {}
    virtual void Idle() {}
    virtual void ReadyToPurchase() {}
    virtual void WalkToUtility(Platform::Vector3, bool) {}
    virtual void Hidden() {}

    void FireStaffPurchased() { _onPurchased.Invoke(this); }
    void FireStaffArrivedToUtility() { _onArrivedToUtility.Invoke(this); }
    void FireArrivedToItem() { _onArrivedToItem.Invoke(this); }
    void FireArrivedHome() { _onArrivedHome.Invoke(this); }

protected:
    int _number = 0;
    Game::Config::InventoryType _targetInventory = Game::Config::InventoryType::None;

private:
    Game::Core::OneListener<StaffController*> _onPurchased, _onArrivedHome, _onArrivedToItem,
        _onArrivedToUtility;
};

}  // namespace Game::Level
