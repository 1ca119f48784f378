#pragma once
// A loader (or, as WaiterView, a waiter) in the world: his body, the holder his items stack on, his
// buy spot, his post and the number that picks his configuration and his areas.
#include "game/core/data/InventoryType.h"
#include "game/level/places/entities/ItemView.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Game::Level {

class LoaderView : public Platform::MonoBehaviour {
public:
    int Number() const { return _number; }
    Game::Config::InventoryType TargetInventory() const { return _targetInventory; }
    Platform::Transform* InventoryHolder() const {
        return _inventoryHolder.Get() ? _inventoryHolder.Get() : const_cast<LoaderView*>(this)->transform();
    }
    Platform::GameObject* Body() const { return _body.Get(); }
    ItemView* ItemBuyUpdateView() const { return _itemBuyUpdateView.Get(); }
    Platform::GameObject* BuffSpeedEffect() const { return _buffSpeedParticles.Get(); }
    virtual bool IsWaiter() const { return false; }

    void VisitFields(Platform::FieldVisitor& v) override;

private:
    int _number = 0;
    Game::Config::InventoryType _targetInventory = Game::Config::InventoryType::SaunaCoal;
    Platform::Handle<Platform::Transform> _inventoryHolder;
    Platform::Handle<Platform::GameObject> _body;
    Platform::Handle<ItemView> _itemBuyUpdateView;
    Platform::Handle<Platform::GameObject> _buffSpeedParticles;
};

class WaiterView : public LoaderView {
public:
    bool IsWaiter() const override { return true; }
};

}  // namespace Game::Level
