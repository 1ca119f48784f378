#pragma once
// The spot at a staff member's post where the player wakes him when he has fallen asleep: the
// player stands on it for its Duration. Shown only while he sleeps.
#include "game/level/places/entities/ItemController.h"
#include "game/level/places/entities/ItemReusableView.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

class ItemWakeUpStaffController : public ItemController {
public:
    ItemWakeUpStaffController(Platform::Transform* transform, float radius, ItemType type,
                              ItemReusableView* view)
        : ItemController(transform, radius, type), _view(view) {
        BindView(view);
    }

    ItemReusableView* View() const { return _view.Get(); }
    void ShowView(bool shown) {
        if (auto* v = _view.Get()) v->gameObject()->SetActive(shown);
    }

private:
    Platform::Handle<ItemReusableView> _view;
};

}  // namespace Game::Level
