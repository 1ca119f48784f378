/*
 * Runs the shared part of a trigger spot: its link to a view, its position, its payment steps and
 * the pacing of its player event.
 */
#include "game/level/places/entities/ItemController.h"

#include <algorithm>
#include <cmath>

#include "game/level/places/entities/ItemView.h"
#include "platform/engine/Time.h"

namespace Game::Level {

ItemController::ItemController(Platform::Transform* transform, float radius, ItemType type)
    : Type(type), Radius(radius), _transform(transform) {
    if (transform) Position = transform->position();
}

ItemController::~ItemController() {
    // The view may have been bound to another spot since, so it is cleared only while it still
    // holds this model.
    if (auto* view = _boundView.Get(); view && view->Model() == &_model) view->SetModel(nullptr);
}

void ItemController::BindView(ItemView* view) {
    if (auto* old = _boundView.Get(); old && old != view && old->Model() == &_model) old->SetModel(nullptr);
    _boundView = Platform::Handle<ItemView>(view);
    if (view) view->SetModel(&_model);
}

Platform::Vector3 ItemController::GetPosition() const {
    // The live transform wins; Position holds the place copied at construction.
    if (auto* t = _transform.Get()) return t->position();
    return Position;
}

int ItemController::GetAmount(int cash, int price) {
    // The step is fixed for the whole payment, from the price at its first step: a price P is
    // paid in about trunc(cbrt(P) * 1.2) + 3 steps. The constant is single precision widened.
    if (_initialPrice <= 0) _initialPrice = price;
    const double t = std::trunc(std::cbrt(static_cast<double>(_initialPrice)) * static_cast<double>(1.2f));
    // For a price of 100, t is 5 and the step is 100 / 8 = 12: eight payments of 12, then one of
    // 4.
    const int step = static_cast<int>(_initialPrice / (static_cast<long long>(t) + 3));
    int amount;
    if (step >= cash && step >= price) {
        amount = std::min(price, cash);
        _initialPrice = -1;
    } else {
        amount = std::min(step, cash);
        if (amount >= price) {
            amount = price;
            _initialPrice = -1;
        }
    }
    // A price of 2 gives a step of 0, so the floor of 1 keeps the payment moving.
    return std::max(amount, 1);
}

void ItemController::FirePlayerOnItem() {
    FirePlayerOnItem(Platform::Time::deltaTime());
}

void ItemController::FirePlayerOnItem(float deltaTime) {
    _cashFlyToRemoveTimer += deltaTime;
    if (_cashFlyToRemoveTimer < kPlayerOnItemInterval) return;
    // Time beyond the interval is dropped, so one long frame raises one event.
    _cashFlyToRemoveTimer = 0;
    _playerOnItem.Invoke(this);
}

}  // namespace Game::Level
