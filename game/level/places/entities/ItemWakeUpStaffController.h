#pragma once
// The spot at a staff member's post where the player wakes it when it has fallen asleep.
#include "game/level/places/entities/ItemController.h"
#include "game/level/places/entities/ItemReusableView.h"

namespace Game::Level {

class ItemWakeUpStaffController : public ItemController {
public:
    ItemWakeUpStaffController(Platform::Transform* transform, float radius, ItemType type,
                              ItemReusableView* view)
        : ItemController(transform, radius, type), _view(view) {
        BindView(view);
    }

    ItemReusableView* View() const { return _view.Get(); }

private:
    Platform::Handle<ItemReusableView> _view;
};

}  // namespace Game::Level
