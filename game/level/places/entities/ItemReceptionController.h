#pragma once
// The reception desk's spot, where a guest is checked in while the player or a receptionist stands
// there; its view shows the check-in's progress.
#include "game/level/places/entities/ItemController.h"
#include "game/level/places/entities/ItemView.h"

namespace Game::Level {

class ItemReceptionController : public ItemController {
public:
    ItemReceptionController(Platform::Transform* transform, float radius, ItemType type, ItemView* view)
        : ItemController(transform, radius, type), _view(view) {
        BindView(view);
    }

    ItemView* View() const { return _view.Get(); }

private:
    Platform::Handle<ItemView> _view;
};

}  // namespace Game::Level
