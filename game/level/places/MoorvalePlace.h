#pragma once
// One entry of a world's layout: which template, and where.
#include <string>

#include "game/level/places/SerializableVector3.h"

namespace Game::Level {

struct MoorvalePlace {
    std::string Name;
    int Id = 0;
    SerializableVector3 Position;
    SerializableVector3 Rotation;
    SerializableVector3 Scale{1, 1, 1};
};

}  // namespace Game::Level
