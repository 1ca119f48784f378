#pragma once
// A round trigger area on the ground: tells which tracked bodies entered, stay in or left it since
// the last step. Bodies are named by an id the caller chooses (the player, a staff member); the
// test is horizontal (x, z), so a character's height does not matter.
#include <functional>
#include <vector>

#include "platform/engine/Vector.h"

namespace Platform {

class TriggerVolume {
public:
    using Handler = std::function<void(int bodyId)>;

    TriggerVolume() = default;
    TriggerVolume(Vector3 center, float radius) : _center(center), _radius(radius) {}

    void SetCenter(Vector3 c) { _center = c; }
    Vector3 center() const { return _center; }
    void SetRadius(float r) { _radius = r; }
    float radius() const { return _radius; }

    bool Contains(Vector3 p) const {
        const float dx = p.x - _center.x, dz = p.z - _center.z;
        return dx * dx + dz * dz <= _radius * _radius;
    }

    // One body's position this step: raises enter, stay or exit as its inside flag changes.
    void Step(int bodyId, Vector3 position);
    // The body is gone (destroyed, left the level): an exit when it was inside.
    void Forget(int bodyId);
    bool IsInside(int bodyId) const;

    Handler onEnter, onStay, onExit;

private:
    Vector3 _center{};
    float _radius = 1;
    std::vector<int> _inside;  // few bodies: a list beats a set
};

}  // namespace Platform
