#pragma once
// A component that can be switched on and off and receives the engine's lifecycle calls.
// Awake runs once, when its object is first active; OnEnable/OnDisable follow enabled and the
// object's activeInHierarchy; Start runs before the first Update; OnDestroy runs if Awake did.
#include <cstdint>

#include "platform/engine/Component.h"

namespace Platform {

class Behaviour : public Component {
public:
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    Behaviour() { _isBehaviour = true; }
    // Called by the engine just before OnDisable (routines stop here).
    virtual void OnBeforeDisable() {}

private:
    friend class World;
    friend class HierarchyBuilder;
    friend class HierarchyBuilderImpl;
    bool _enabled = true;
    bool _awoken = false;
    bool _live = false;  // OnEnable delivered, OnDisable pending
    bool _started = false;
    bool _startQueued = false;
    int _slot = -1;  // index in the engine's behaviour list
    // Enabled, live and on an active object: listed for the frame's update passes.
    bool _running = false;
    bool _listed = false;      // has an entry in the update list (perhaps stale until the frame ends)
    std::uint64_t _order = 0;  // when it woke: the update passes go in this order
};

}  // namespace Platform
