#pragma once
// One entry of a world's layout: which template, and where.
#include <string>

#include "platform/engine/Vector.h"

namespace Game::Level {

struct MoorvalePlace {
    std::string Name;
    int Id = 0;
    Platform::Vector3 Position;
    Platform::Vector3 Rotation;
    Platform::Vector3 Scale{1, 1, 1};
};

}  // namespace Game::Level
