#pragma once
// One guest queue: a place per route point, in route order, each empty or holding a guest. The
// reception, the stations and the car park's bar share it.
#include <utility>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"

namespace Game::Level::Unit {
class UnitController;
}

namespace Game::Level {

class LineController {
public:
    struct Place {
        Platform::Handle<Platform::Transform> transform;
        Platform::Vector3 position{};
        Unit::UnitController* unit = nullptr;
        Platform::Vector3 Position() const;
    };

    explicit LineController(const std::vector<Platform::Transform*>& route);
    // A queue of points made by code (tests, places without a route in the scene).
    explicit LineController(const std::vector<Platform::Vector3>& points);

    std::vector<Place>& PlaceUnitMap() { return _placeUnitMap; }
    const std::vector<Place>& PlaceUnitMap() const { return _placeUnitMap; }
    // False while guests close up after the first one left; true once one that moved up arrives.
    bool Arranged() const { return _arranged; }

    // The first empty place in queue order; none when the queue is full.
    Place* GetAvailablePlace();
    // The guest at the front place; none when that place is empty.
    Unit::UnitController* GetFirstCustomer() const;
    // Every guest moves up one place, walking to it; the last place is left empty.
    void RearrangeCustomersLine();
    // Forgets a guest wherever it stands (it left the level).
    void Remove(const Unit::UnitController* unit);

private:
    std::vector<Place> _placeUnitMap;
    bool _arranged = true;
};

}  // namespace Game::Level
