#pragma once
// A room's spot where its guest waits for something: the item it asked for, or waking up. The guest
// raises the start; the room arms the spot and listens for its end.
#include "game/core/data/InventoryType.h"
#include "game/level/places/entities/ItemController.h"
#include "game/level/places/entities/ItemCustomerRequestView.h"

namespace Game::Level {

class ItemCustomerRequestController : public ItemController {
public:
    using ItemController::ItemController;
    ItemCustomerRequestController(Platform::Transform* transform, float radius, ItemType type,
                                  ItemCustomerRequestView* view)
        : ItemController(transform, radius, type), _view(view) {
        BindView(view);
    }

    // True while the spot waits for the player (a request to serve, a guest to wake).
    bool isAvailable = false;
    // The item the guest asked for; None when no request is open. The view shows the same kind.
    Game::Config::InventoryType TargetInventory = Game::Config::InventoryType::None;

    ItemCustomerRequestView* View() const { return _view.Get(); }

private:
    Platform::Handle<ItemCustomerRequestView> _view;
};

}  // namespace Game::Level
