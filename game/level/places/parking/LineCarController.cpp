/*
 * Keeps the cars' waiting order as a fixed row of places, front first. The constructors make the
 * places from a route; after that the methods here change which car a place holds. Cars are plain
 * pointers that the queue does not own.
 */
#include "game/level/places/parking/LineCarController.h"

#include <memory>

#include "game/level/places/parking/CarController.h"
#include "game/level/places/parking/CarStates.h"

namespace Game::Level {

// A live transform wins, so a place follows a route point that moves; otherwise the stored
// position is used.
Platform::Vector3 LineCarController::Place::Position() const {
    if (auto* t = transform.Get()) return t->position();
    return position;
}

LineCarController::LineCarController(const std::vector<Platform::Transform*>& route) {
    for (auto* t : route) {
        Place p;
        p.transform = Platform::Handle<Platform::Transform>(t);
        if (t) p.position = t->position();
        _placeUnitMap.push_back(p);
    }
}

LineCarController::LineCarController(const std::vector<Platform::Vector3>& points) {
    for (auto& at : points) {
        Place p;
        p.position = at;
        _placeUnitMap.push_back(p);
    }
}

LineCarController::Place* LineCarController::GetAvailablePlace() {
    for (auto& p : _placeUnitMap)
        if (!p.car) return &p;
    return nullptr;
}

CarController* LineCarController::GetFirstCustomer() const {
    return _placeUnitMap.empty() ? nullptr : _placeUnitMap.front().car;
}

// Runs front to back, so each car is read before its own place is overwritten: A, B, C becomes B,
// C, empty. A gap moves up as well.
void LineCarController::RearrangeCustomersLine() {
    for (std::size_t i = 0; i + 1 < _placeUnitMap.size(); ++i) {
        CarController* next = _placeUnitMap[i + 1].car;
        _placeUnitMap[i].car = next;
        if (next) next->SwitchToState(std::make_unique<CarMoveState>(_placeUnitMap[i].Position()));
    }
    if (!_placeUnitMap.empty()) _placeUnitMap.back().car = nullptr;
}

// Leaves a gap; the cars behind stay put until the next rearrange.
void LineCarController::Remove(const CarController* car) {
    for (auto& p : _placeUnitMap)
        if (p.car == car) p.car = nullptr;
}

int LineCarController::Count() const {
    int n = 0;
    for (auto& p : _placeUnitMap) n += p.car ? 1 : 0;
    return n;
}

}  // namespace Game::Level
