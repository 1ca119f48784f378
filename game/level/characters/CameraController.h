#pragma once
// Stand-in for the camera rig: follows no one yet, keeps its target.
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"

namespace Game::Level {

class CameraController : public Platform::MonoBehaviour {
public:
    static inline bool pausePan = false;
    static inline bool pauseZoom = false;
    void ClearPanList() {}
    void SetPlayerTarget(Platform::Transform* target) { _target = target; }
    Platform::Transform* Target() const { return _target.Get(); }

private:
    Platform::Handle<Platform::Transform> _target;
};

}  // namespace Game::Level
