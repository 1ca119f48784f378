#pragma once
// Marks what the walkable grid is built from: NavFloor boxes are ground one may walk on,
// NavObstacle boxes block it. Both are boxes in their object's frame, seen from above (the
// object's rotation about the vertical axis is taken into account by its corners). Only enabled
// ones on active objects count, so a wall that is hidden does not block. Every box that comes,
// goes or is resized moves a change count, so the owner of a grid can tell when it no longer
// agrees with the walls that stand.
#include <cstdint>
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector.h"
#include "platform/navigation/NavGrid.h"

namespace Platform {

class NavBox : public Behaviour {
public:
    Vector3 center() const { return _center; }
    Vector3 size() const { return _size; }
    void SetBox(Vector3 center, Vector3 size) {
        _center = center;
        _size = size;
        NoteChange();
    }
    // The box's extent on x-z in world units (min x, min z, max x, max z).
    void WorldRect(float& minX, float& minZ, float& maxX, float& maxZ) const;
    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override { NoteChange(); }
    void OnDisable() override { NoteChange(); }

    // Moves on each time a box is switched on or off or resized.
    static uint64_t Changes();

private:
    static void NoteChange();
    Vector3 _center{};
    Vector3 _size{1, 1, 1};
};

class NavFloor : public NavBox {};
class NavObstacle : public NavBox {};

class NavSurface {
public:
    // A grid over every active floor, with the active obstacles grown by agentRadius and the
    // outer rim of the floors taken in by agentRadius (a body stops at the edge of the ground, not
    // half over it); none when there is no floor.
    static std::unique_ptr<NavGrid> Build(float cellSize = 0.25f, float agentRadius = 0.3f);
};

}  // namespace Platform
