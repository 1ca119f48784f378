#pragma once
// The camera rig of the level: glides after the player at a fixed offset, and keeps the list of
// places other parts want shown, cheapest first. The pans themselves come with the HUD work; until
// then the rig stays on the player and the lists only record the requests.
#include <vector>

#include "game/level/characters/PanTarget.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"

namespace Game::Level {

class CameraController : public Platform::MonoBehaviour {
public:
    static constexpr const char* CAM_VIEW = "Dask_CamView";
    static constexpr float _speedPosition = 8.0f;
    static inline bool pausePan = false;
    static inline bool pauseZoom = false;

    void ClearPanList();
    void SetPlayerTarget(Platform::Transform* target);
    Platform::Transform* Target() const { return _target.Get(); }
    bool IsTargetingPlayer() const { return _target.Get() != nullptr && _target.Get() == _player.Get(); }
    // Queues a place to show at its price (the queue and the compass list stay price-ordered).
    void SetTarget(Platform::Transform* target, int price, bool important = false);
    void RemoveTargetFromListCompass(Platform::Transform* target);
    void SetSign(int sign) { _sign = sign; }
    int Sign() const { return _sign; }
    void SetAutoZoomOut(bool on) { _isAutoZoomOut = on; }
    // The user's zoom, 0 (nearest) to 1; saved at once. Values outside are ignored.
    void SetZoom(float amount);
    float CameraView() const;
    // Jumps to the followed target's spot at once (level start).
    void SnapToTarget();

    const std::vector<PanTarget>& lstPanTargets() const { return _lstPanTargets; }
    const std::vector<PanTarget>& lstPanCompass() const { return _lstPanCompass; }

    void Awake() override;
    void LateUpdate() override;

private:
    Platform::Vector3 DesiredPosition(Platform::Vector3 target) const;
    Platform::Handle<Platform::Transform> _target, _player;
    Platform::Vector3 _offset{0, 17, -11};
    float _zoom = 0;
    int _sign = 0;
    bool _isAutoZoomOut = false;
    bool _snapped = false;
    std::vector<PanTarget> _lstPanTargets, _lstPanCompass;
};

}  // namespace Game::Level
