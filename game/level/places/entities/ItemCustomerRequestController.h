#pragma once
// A room's spot where its guest waits for something: the item it asked for, or waking up. The guest
// raises the start; the room arms the spot and listens for its end.
#include "game/core/data/InventoryType.h"
#include "game/level/places/entities/ItemController.h"
#include "kit/core/timer/OneListener.h"

namespace Game::Level {

class ItemCustomerRequestController : public ItemController {
public:
    using ItemController::ItemController;

    // True while the spot waits for the player (a request to serve, a guest to wake).
    bool isAvailable = false;
    // The item the guest asked for; None when no request is open.
    Game::Config::InventoryType TargetInventory = Game::Config::InventoryType::None;

    SpotEvent UNIT_START_REQUEST() { return SpotEvent(_unitStartRequest); }
    SpotEvent UNIT_START_SLEEP() { return SpotEvent(_unitStartSleep); }
    void FireUnitRequest() { _unitStartRequest.Invoke(this); }
    void FireUnitSleep() { _unitStartSleep.Invoke(this); }

private:
    Game::Core::OneListener<ItemController*> _unitStartRequest, _unitStartSleep;
};

}  // namespace Game::Level
