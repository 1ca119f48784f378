#pragma once
// The spot beside a sleeping cleaner or loader: the player stands on it for its Duration to wake
// him. Shown only while he sleeps.
#include "game/level/places/entities/ItemController.h"
#include "game/level/places/entities/ItemView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace Game::Level {

class ItemWakeUpStaffController : public ItemController {
public:
    ItemWakeUpStaffController(Platform::Transform* transform, float radius, ItemType type, ItemView* view)
        : ItemController(transform, radius, type), _view(view) {}

    ItemView* View() const { return _view.Get(); }
    void ShowView(bool shown) {
        if (auto* v = _view.Get()) v->gameObject()->SetActive(shown);
    }

private:
    Platform::Handle<ItemView> _view;
};

}  // namespace Game::Level
