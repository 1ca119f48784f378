/*
 * Switches a behaviour on or off: the flag changes before World is told, and setting the value it
 * already has notifies nobody.
 */
#include "platform/engine/Behaviour.h"

#include "platform/engine/ChangeCounter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace Platform {

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    ChangeCounter::Bump();
    World::OnBehaviourEnabledChanged(this);
}

// Requiring _live keeps this false until OnEnable has been delivered.
bool Behaviour::isActiveAndEnabled() const {
    return _enabled && _live && gameObject() && gameObject()->activeInHierarchy();
}

}  // namespace Platform
