/*
 * Keeps guests' waiting order as a row of places, front first, and tracks whether the queue has
 * closed up. RearrangeCustomersLine sends guests walking and clears the flag; their arrival
 * callbacks set it again. Guests are not owned here.
 */
#include "game/level/places/reception/LineController.h"

#include <memory>

#include "game/level/characters/guests/UnitWalkState.h"

namespace Game::Level {

Platform::Vector3 LineController::Place::Position() const {
    if (auto* t = transform.Get()) return t->position();
    return position;
}

LineController::LineController(const std::vector<Platform::Transform*>& route) {
    for (auto* t : route)
        _placeUnitMap.push_back({Platform::Handle<Platform::Transform>(t), t->position(), nullptr});
}

LineController::LineController(const std::vector<Platform::Vector3>& points) {
    for (auto& p : points) _placeUnitMap.push_back({{}, p, nullptr});
}

LineController::Place* LineController::GetAvailablePlace() {
    for (auto& place : _placeUnitMap)
        if (!place.unit) return &place;
    return nullptr;
}

Unit::UnitController* LineController::GetFirstCustomer() const {
    return _placeUnitMap.empty() ? nullptr : _placeUnitMap.front().unit;
}

// Works from the front, reading the place behind before it is overwritten: A, empty, C becomes
// empty, C, empty.
void LineController::RearrangeCustomersLine() {
    _arranged = false;
    bool moved = false;
    for (std::size_t p = 0; p < _placeUnitMap.size(); ++p) {
        Unit::UnitController* next = p + 1 < _placeUnitMap.size() ? _placeUnitMap[p + 1].unit : nullptr;
        _placeUnitMap[p].unit = next;
        if (!next) continue;
        moved = true;
        // The first guest to arrive sets the flag, even if others still walk. The callback keeps
        // this queue's address, so the queue must stay in place until the walks end.
        next->SwitchToState(
            std::make_unique<Unit::UnitWalkState>(_placeUnitMap[p].Position(), [this] { _arranged = true; }));
    }
    // Nobody to move up (a one-place route, or the rest was empty): the queue is in order as it is.
    if (!moved) _arranged = true;
}

// Leaves a gap that GetAvailablePlace can give to a newcomer ahead of guests further back.
void LineController::Remove(const Unit::UnitController* unit) {
    for (auto& place : _placeUnitMap)
        if (place.unit == unit) place.unit = nullptr;
}

}  // namespace Game::Level
