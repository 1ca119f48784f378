#pragma once
// The car park's queue of cars: a place per route point, in route order, each empty or holding a
// car. Closing up drives every car one place forward.
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"

namespace Game::Level {

class CarController;

class LineCarController {
public:
    struct Place {
        Platform::Handle<Platform::Transform> transform;
        Platform::Vector3 position{};
        CarController* car = nullptr;
        Platform::Vector3 Position() const;
    };

    explicit LineCarController(const std::vector<Platform::Transform*>& route);
    explicit LineCarController(const std::vector<Platform::Vector3>& points);

    std::vector<Place>& PlaceUnitMap() { return _placeUnitMap; }
    const std::vector<Place>& PlaceUnitMap() const { return _placeUnitMap; }
    Place* GetAvailablePlace();
    CarController* GetFirstCustomer() const;
    // Every car moves up one place, driving to it; the last place is left empty.
    void RearrangeCustomersLine();
    void Remove(const CarController* car);
    int Count() const;

private:
    std::vector<Place> _placeUnitMap;
};

}  // namespace Game::Level
