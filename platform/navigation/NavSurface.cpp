/*
 * Turns the scene's enabled floor and obstacle boxes into a NavGrid. WorldRect gives a box's
 * axis-aligned extent on x-z, and Build uses it twice for floors, first to size the grid over
 * their union and then to mark the ground. Floors and obstacles share one change count; Build
 * neither reads nor resets it, so the owner of a grid has to compare counts itself.
 */
#include "platform/navigation/NavSurface.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace Platform {

REGISTER_COMPONENT(NavFloor);
REGISTER_COMPONENT(NavObstacle);

void NavBox::WorldRect(float& minX, float& minZ, float& maxX, float& maxZ) const {
    minX = minZ = std::numeric_limits<float>::max();
    maxX = maxZ = std::numeric_limits<float>::lowest();
    const Matrix4x4 m = transform()->localToWorldMatrix();
    // Bit 0 of i picks the x side and bit 1 the z side, so i = 2 is the corner at -x, +z. A turned
    // box yields the rectangle around it: 2 by 2 at 45 degrees covers about 2.83 by 2.83.
    for (int i = 0; i < 4; ++i) {
        const Vector3 corner{_center.x + ((i & 1) ? 0.5f : -0.5f) * _size.x, _center.y,
                             _center.z + ((i & 2) ? 0.5f : -0.5f) * _size.z};
        const Vector3 w = m.MultiplyPoint(corner);
        minX = std::min(minX, w.x);
        maxX = std::max(maxX, w.x);
        minZ = std::min(minZ, w.z);
        maxZ = std::max(maxZ, w.z);
    }
}

void NavBox::VisitFields(FieldVisitor& v) {
    v.Field("_center", _center).Field("_size", _size);
}

namespace {
uint64_t& ChangeCount() {
    static uint64_t n = 0;
    return n;
}
}  // namespace

uint64_t NavBox::Changes() {
    return ChangeCount();
}
void NavBox::NoteChange() {
    ++ChangeCount();
}

std::unique_ptr<NavGrid> NavSurface::Build(float cellSize, float agentRadius) {
    auto floors = FindObjectsOfType<NavFloor>();
    bool any = false;
    float minX = std::numeric_limits<float>::max(), minZ = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxZ = maxX;
    for (NavFloor* f : floors) {
        if (!f->isActiveAndEnabled()) continue;
        float a, b, c, d;
        f->WorldRect(a, b, c, d);
        minX = std::min(minX, a);
        minZ = std::min(minZ, b);
        maxX = std::max(maxX, c);
        maxZ = std::max(maxZ, d);
        any = true;
    }
    // Without an enabled floor the bounds are still inverted (max, lowest) and cannot size a grid.
    if (!any) return nullptr;
    auto grid = std::make_unique<NavGrid>(minX, minZ, maxX, maxZ, cellSize);
    for (NavFloor* f : floors) {
        if (!f->isActiveAndEnabled()) continue;
        float a, b, c, d;
        f->WorldRect(a, b, c, d);
        grid->AddFloor(a, b, c, d);
    }
    // The rim of the ground: the floors' outer bounds, taken in by the agents' radius.
    grid->AddObstacle(minX, minZ, maxX, minZ + agentRadius);
    grid->AddObstacle(minX, maxZ - agentRadius, maxX, maxZ);
    grid->AddObstacle(minX, minZ, minX + agentRadius, maxZ);
    grid->AddObstacle(maxX - agentRadius, minZ, maxX, maxZ);
    // Obstacles come after the floors, since a floor marked later would open their cells again.
    for (NavObstacle* o : FindObjectsOfType<NavObstacle>()) {
        if (!o->isActiveAndEnabled()) continue;
        float a, b, c, d;
        o->WorldRect(a, b, c, d);
        grid->AddObstacle(a, b, c, d, agentRadius);
    }
    return grid;
}

}  // namespace Platform
