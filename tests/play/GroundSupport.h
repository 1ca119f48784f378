#pragma once
// The walkable ground and the walls of the loaded world as rectangles seen from above.
#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"
#include "platform/navigation/NavSurface.h"

namespace PlayTest {

struct Rect {
    float minX, minZ, maxX, maxZ;
    // Inside, at least inset in from every side.
    bool Holds(Platform::Vector3 p, float inset = 0) const {
        return p.x >= minX + inset && p.x <= maxX - inset && p.z >= minZ + inset && p.z <= maxZ - inset;
    }
    Platform::Vector3 Center() const { return {(minX + maxX) / 2, 0, (minZ + maxZ) / 2}; }
};

// Every active box of a kind (NavFloor, NavObstacle) as the rectangle it covers.
template <class Box>
std::vector<Rect> ActiveRects() {
    std::vector<Rect> out;
    for (Box* b : Platform::FindObjectsOfType<Box>()) {
        if (!b->isActiveAndEnabled()) continue;
        Rect r{};
        b->WorldRect(r.minX, r.minZ, r.maxX, r.maxZ);
        out.push_back(r);
    }
    return out;
}

// The outer bounds of the active walkable floors; empty (min above max) when there are none.
inline Rect GroundBounds() {
    Rect g{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Rect& f : ActiveRects<Platform::NavFloor>()) {
        g.minX = std::min(g.minX, f.minX);
        g.minZ = std::min(g.minZ, f.minZ);
        g.maxX = std::max(g.maxX, f.maxX);
        g.maxZ = std::max(g.maxZ, f.maxZ);
    }
    return g;
}

}  // namespace PlayTest
