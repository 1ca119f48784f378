#pragma once
// A place the camera is asked to show, ordered by its price.
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"

namespace Game::Level {

class PanTarget {
public:
    PanTarget(Platform::Transform* transform, int price_) : price(price_), trans(transform) {}
    int price = 0;
    Platform::Handle<Platform::Transform> trans;
};

}  // namespace Game::Level
