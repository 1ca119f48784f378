/*
 * Tracks bodies against a circle by comparing the stored inside list with each new position, and
 * reports the changes through optional handlers.
 */
#include "platform/physics/TriggerVolume.h"

#include <algorithm>

namespace Platform {

bool TriggerVolume::IsInside(int bodyId) const {
    return std::find(_inside.begin(), _inside.end(), bodyId) != _inside.end();
}

void TriggerVolume::Step(int bodyId, Vector3 position) {
    const bool was = IsInside(bodyId);
    const bool now = Contains(position);
    if (now && !was) {
        // The list changes before the handler runs, so IsInside already gives the new state there.
        _inside.push_back(bodyId);
        if (onEnter) onEnter(bodyId);
    } else if (now) {
        if (onStay) onStay(bodyId);
    } else if (was) {
        std::erase(_inside, bodyId);
        if (onExit) onExit(bodyId);
    }
}

void TriggerVolume::Forget(int bodyId) {
    // Forgetting a body that is outside, or forgetting it twice, raises no exit.
    if (!IsInside(bodyId)) return;
    std::erase(_inside, bodyId);
    if (onExit) onExit(bodyId);
}

}  // namespace Platform
