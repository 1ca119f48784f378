#pragma once
// A vector as the layout text writes it: three floats under "X", "Y" and "Z". The compact form
// leaves out the parts that are 0 (and the whole vector when all are), and reading a missing
// part gives 0, so the compact form reads back as it was.
#include <nlohmann/json.hpp>

#include "platform/engine/Vector.h"

namespace Game::Level {

struct SerializableVector3 {
    float X = 0;
    float Y = 0;
    float Z = 0;

    SerializableVector3() = default;
    SerializableVector3(float x, float y, float z) : X(x), Y(y), Z(z) {}
    SerializableVector3(const Platform::Vector3& v)
        : X(v.x), Y(v.y), Z(v.z) {}  // NOLINT: implicit on purpose

    Platform::Vector3 ToVector3() const { return {X, Y, Z}; }
    // The non-zero parts in the order X, Y, Z; null (not an empty object) when all are 0.
    nlohmann::ordered_json ToJsonObject() const;

    bool operator==(const SerializableVector3&) const = default;
};

}  // namespace Game::Level
