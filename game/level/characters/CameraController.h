#pragma once
// The camera rig of the level: glides after the player at a fixed offset, and shows the places other
// parts want seen. Pans queue up cheapest first; each target is held a moment before the rig moves on,
// and with the queue empty it glides back to the player. The stick is off while it is away. A
// separate "compass" list keeps the buyable places the game screen's compass button offers.
#include <map>
#include <optional>
#include <vector>

#include "game/level/characters/PanTarget.h"
#include "kit/core/timer/OneListener.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"

namespace Game::UI {
class GameView;
}

namespace Game::Level {

class Joystick;

enum class PreDefinedTargetName { RequestUtil = 0, Request = 1, VIP = 2 };

class CameraController : public Platform::MonoBehaviour {
public:
    static constexpr const char* CAM_VIEW = "Dask_CamView";
    static constexpr float _speedPosition = 8.0f;
    // Seconds a pan target is held; its HUD pops back a little before the rig moves on.
    static constexpr float duration = 1.4f;
    static constexpr float kShowTargetAt = 0.9f;
    // A priced place this close to the player is in sight already and is not panned to.
    static constexpr float _minPanDistanceX = 5.0f;
    static constexpr float _minPanDistanceZ = 6.0f;
    // Degrees of yaw per unit of a place's camera sign, and how fast the rig turns to it.
    static constexpr float _angleY = 35.0f;
    static constexpr float _speedRotation = 8.0f;
    // The zoom's depth range (also the zoom-in step) and the length of a zoom glide.
    static constexpr float _zPositionDelta = 4.0f;
    static constexpr float _zoomDuration = 0.5f;
    static inline bool pausePan = false;
    static inline bool pauseZoom = false;

    void ClearPanList();
    void SetPlayerTarget(Platform::Transform* target);
    Platform::Transform* Target() const { return _target.Get(); }
    bool IsTargetingPlayer() const { return _target.Get() != nullptr && _target.Get() == _player.Get(); }
    // Shows a place: a priced one joins the compass list; a far one, a free one or an important one
    // is panned to (queued by price when the rig is already away).
    void SetTarget(Platform::Transform* target, int price, bool isImportant = false);
    bool ShouldPanToTarget(const Platform::Transform* target, int price) const;
    void AddTargetToList(PanTarget entry);
    void AddTargetToListCompass(PanTarget entry);
    void RemoveTargetFromList(Platform::Transform* target);
    void RemoveTargetFromListCompass(Platform::Transform* target);
    // Goes to the target at once (queued at price 0); it is left only when autoZoomOut is on.
    void ForceGoToTarget(Platform::Transform* target, bool autoZoomOut);
    // Like ForceGoToTarget, the queue untouched.
    void SetTargetCustom(Platform::Transform* target, bool autoZoomOut);
    void SetPreDefinedTarget(PreDefinedTargetName name, Platform::Transform* target);
    void RemovePreDefinedTarget(PreDefinedTargetName name);
    Platform::Transform* PreDefinedTarget(PreDefinedTargetName name) const;
    void PanPreDefinedTarget(PreDefinedTargetName name);
    // The cheapest buyable place, when the rig is on the player.
    void PanCompass();
    // Told whether the compass list is empty whenever that changes, and by InitPanCompass at once.
    Game::Core::Event<bool> ON_LST_COMPASS_EMPTY() { return Game::Core::Event<bool>(_onLstCompassEmpty); }
    // At every level start: drops the places that went and reports the list's emptiness.
    void InitPanCompass();
    void ChangeTargetImmediately() { _timer = _speedPos; }
    void SetSign(int sign) { _sign = sign; }
    int Sign() const { return _sign; }
    // A sign that overrides the places' one while it is not -1 (a pan looks straight on).
    void SetForceSign(int sign) { _forceRotate = sign; }
    int ForceSign() const { return _forceRotate; }
    float Yaw() const { return _yaw; }
    // Moves the camera in along its view (past the user's zoom, by zPosDelta more) over half a
    // second with the stick off; ZoomOut glides back to the user's zoom and gives the stick back.
    // While pauseZoom is set, ZoomIn only stops a glide under way.
    void ZoomIn(bool isAutoZoomOut, float zPosDelta);
    void ZoomOut();
    // How far the camera sits ahead of its place at the user's zoom 0, along its view.
    float Depth() const { return _depth; }
    void SetForceSpeed(int speed) { _forceSpeedPos = static_cast<float>(speed); }
    void SetAutoZoomOut(bool on) { _isAutoZoomOut = on; }
    bool IsAutoZoomOut() const { return _isAutoZoomOut; }
    // The user's zoom, 0 (nearest) to 1; saved at once. Values outside are ignored.
    void SetZoom(float amount);
    float CameraView() const;
    // Jumps to the followed target's spot at once (level start).
    void SnapToTarget();
    void SetGameView(Game::UI::GameView* view);

    const std::vector<PanTarget>& lstPanTargets() const { return _lstPanTargets; }
    const std::vector<PanTarget>& lstPanCompass() const { return _lstPanCompass; }

    void Awake() override;
    void LateUpdate() override;

private:
    // Reports the compass list's emptiness when it differs from what was last reported.
    void CompassChanged();
    Game::Core::OneListener<bool> _onLstCompassEmpty;
    std::optional<bool> _compassEmptyReported;
    Platform::Vector3 DesiredPosition(Platform::Vector3 target) const;
    bool HeldBack() const;
    void SetJoystick(bool enabled);
    static void ShowTargetAnimation(Platform::Transform* target);
    static void HidePanTargetVisual(Platform::Transform* target);
    Platform::Handle<Platform::Transform> _target, _player;
    Platform::Handle<Game::UI::GameView> _gameView;
    void StartDepthGlide(float to, float seconds);
    void StepDepthGlide(float dt);
    Platform::Vector3 _offset{0, 17, -11};
    Platform::Quaternion _baseRotation;
    float _zoom = 0;
    int _sign = 0;
    int _forceRotate = -1;
    int _signRotate = 0;
    float _yaw = 0;
    float _depth = 0, _depthFrom = 0, _depthTo = 0, _depthTime = 0, _depthSeconds = 0;
    bool _depthGliding = false;
    float _forceSpeedPos = -1;
    float _speedPos = _speedPosition;
    bool _isAutoZoomOut = false;
    float _timer = 0;
    bool _snapped = false;
    std::vector<PanTarget> _lstPanTargets, _lstPanCompass;
    std::map<PreDefinedTargetName, Platform::Handle<Platform::Transform>> _dctPreDefinedPos;
};

}  // namespace Game::Level
