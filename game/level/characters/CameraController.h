#pragma once
// The camera rig of the level: the rig glides after the player and turns by the places' sign; the
// camera hangs below it (editor data) and zooms along its own depth. The rig also shows the places
// other parts want seen: pans queue up cheapest first, each target is held a moment before the rig
// moves on, and with the queue empty it glides back to the player. The stick is off while it is
// away. A separate "compass" list keeps the buyable places the game screen's compass button offers,
// and says whenever it may have emptied.
#include <map>
#include <vector>

#include "game/level/characters/PanTarget.h"
#include "kit/core/timer/OneListener.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Routine.h"
#include "platform/async/Task.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"

namespace Platform {
class Camera;
}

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

    // True when the compass list is empty; raised whenever an entry joins or one is taken off.
    Game::Core::Event<bool> ON_LST_COMPASS_EMPTY() { return Game::Core::Event<bool>(_onLstCompassEmpty); }
    // Tells the compass button where the list stands now.
    void InitPanCompass();

    void ClearPanList();
    void SetPlayerTarget(Platform::Transform* target);
    Platform::Transform* Target() const { return _target.Get(); }
    bool IsTargetingPlayer() const {
        return _target.Get() != nullptr && _target.Get() == _playerTarget.Get();
    }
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
    // The camera's local depth as the scene placed it, and the one of the user's zoom.
    float ZInitialPosition() const { return _zInitialPosition; }
    float CurrentZPosition() const { return _currentZPosition; }
    Platform::Camera* Camera() const { return _camera.Get(); }
    void SetForceSpeed(int speed) { _forceSpeedPos = static_cast<float>(speed); }
    // The follow rate that overrides the default one, -1 for none.
    float ForceSpeed() const { return _forceSpeedPos; }
    void SetAutoZoomOut(bool on) { _isAutoZoomOut = on; }
    bool IsAutoZoomOut() const { return _isAutoZoomOut; }
    // The user's zoom, 0 (nearest) to 1; saved at once. Values outside are ignored.
    void SetZoom(float amount);
    float CameraView() const;
    // Start-up: the saved zoom; with none, zoom 0 until the remote configuration has come, then its
    // default_field_of_view, saved as the user's zoom from then on.
    Platform::Async::Task<void> SetCameraZoom();
    // Jumps to the followed target's spot at once (level start).
    void SnapToTarget();
    void SetGameView(Game::UI::GameView* view);
    Game::UI::GameView* GameView() const { return _gameView.Get(); }

    const std::vector<PanTarget>& lstPanTargets() const { return _lstPanTargets; }
    const std::vector<PanTarget>& lstPanCompass() const { return _lstPanCompass; }

    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    bool HeldBack() const;
    void SetJoystick(bool enabled);
    void ShowTargetAnimation(Platform::Transform* target);
    void HidePanTargetVisual(Platform::Transform* target);
    // The scale a pan target's HUD had before the camera first shrank it. World-space HUDs rest at
    // a small scale (a canvas of hundreds of units), so "back to one" would blow them up over the
    // whole view; null for a target the camera never shrank.
    const Platform::Vector3* RestScale(const Platform::Transform* target) const;
    // The shrunk HUD of a pan target pops back after five seconds at the latest; the camera is
    // switched off with its level, which ends these waits with it.
    Platform::Async::Routine ShowHiddenTargetAfterSeconds(Platform::Handle<Platform::Transform> target);
    void SetCameraDepth(float z, float seconds);
    Platform::Handle<Platform::Transform> _target, _playerTarget;
    Platform::Handle<Game::UI::GameView> _gameView;
    Platform::Handle<Platform::Camera> _camera;
    float _zInitialPosition = 0;
    float _currentZPosition = 0;
    int _sign = 0;
    int _forceRotate = -1;
    int _signRotate = 0;
    float _yaw = 0;
    float _forceSpeedPos = -1;
    float _speedPos = _speedPosition;
    bool _isAutoZoomOut = false;
    float _timer = 0;
    bool _snapped = false;
    std::vector<PanTarget> _lstPanTargets, _lstPanCompass;
    std::vector<std::pair<Platform::Handle<Platform::Transform>, Platform::Vector3>> _restScales;
    std::map<PreDefinedTargetName, Platform::Handle<Platform::Transform>> dctPreDefinedPos;
    Game::Core::OneListener<bool> _onLstCompassEmpty;
    // Ends the zoom start-up's wait for the remote configuration when the camera goes.
    Platform::Async::CancellationScope _lifetime;
};

}  // namespace Game::Level
