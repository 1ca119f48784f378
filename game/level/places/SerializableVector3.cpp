/*
 * Writes a vector's compact JSON form: (0, 2.5, 0) becomes {"Y": 2.5}, and a negative zero is
 * dropped too.
 */
#include "game/level/places/SerializableVector3.h"

namespace Game::Level {

nlohmann::ordered_json SerializableVector3::ToJsonObject() const {
    if (X == 0 && Y == 0 && Z == 0) return nullptr;
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    if (X != 0) out["X"] = X;
    if (Y != 0) out["Y"] = Y;
    if (Z != 0) out["Z"] = Z;
    return out;
}

}  // namespace Game::Level
