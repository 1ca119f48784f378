#pragma once
// One item of a room (a bath, a bed...): the spot where the player or a cleaner cleans it after a
// guest. Its view shows the item free or used and the cleaning's fill bar.
#include "game/level/places/entities/ItemController.h"
#include "game/level/places/entities/ItemReusableView.h"

namespace Game::Level {

class ItemRoomController : public ItemController {
public:
    ItemRoomController(Platform::Transform* transform, float radius, ItemType type, ItemReusableView* view,
                       int area, int roomIndex)
        : ItemController(transform, radius, type), RoomIndex(roomIndex), _view(view) {
        BindView(view);
        Area = area;
    }

    // The number of the room the item belongs to; -1 for the tutorial's item.
    int RoomIndex = 0;
    ItemReusableView* View() const { return _view.Get(); }

private:
    Platform::Handle<ItemReusableView> _view;
};

}  // namespace Game::Level
