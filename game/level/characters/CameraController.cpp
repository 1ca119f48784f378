/*
 * Steers the level camera by one followed transform, _target, which LateUpdate reads to turn and
 * glide the rig. SetTarget, ForceGoToTarget and SetTargetCustom change _target, restart _timer and
 * switch the stick off; while _isAutoZoomOut is on, LateUpdate counts the hold, then takes the
 * next entry of _lstPanTargets or returns to _playerTarget through ZoomOut. Depth is handled apart
 * from this: SetZoom, ZoomIn and ZoomOut move the camera's local z through SetCameraDepth. Awake
 * has to come first, since it records the starting depth, and it leaves pausePan and pauseZoom set
 * for other code to clear.
 */
#include "game/level/characters/CameraController.h"

#include <algorithm>
#include <cmath>

#include "game/core/config/FirebaseManager.h"
#include "game/hud/GameView.h"
#include "game/hud/SmallHudViews.h"
#include "game/hud/UIGameViewManager.h"
#include "game/level/characters/Joystick.h"
#include "game/level/places/entities/EntityHudView.h"
#include "game/services/AdsManager.h"
#include "kit/core/Log.h"
#include "kit/ui/UIManager.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::Level {

REGISTER_COMPONENT(CameraController);

namespace {
// Compares resolved pointers, so a null argument would match an entry whose transform is gone;
// SetTarget and ForceGoToTarget turn null away before they ask.
bool Holds(const std::vector<PanTarget>& list, const Platform::Transform* t) {
    return std::any_of(list.begin(), list.end(), [t](const PanTarget& p) { return p.trans.Get() == t; });
}
// Before the first entry of at least the same price, so equal prices keep their arrival order.
void InsertByPrice(std::vector<PanTarget>& list, PanTarget entry) {
    // The list stays sorted from low to high price: 200 put into 100, 300 lands before 300. When
    // no entry costs as much, find_if gives end() and the newcomer is appended.
    auto at =
        std::find_if(list.begin(), list.end(), [&](const PanTarget& p) { return p.price >= entry.price; });
    list.insert(at, std::move(entry));
}
}  // namespace

void CameraController::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_camera", _camera);
}

void CameraController::Awake() {
    _forceSpeedPos = -1;
    _forceRotate = -1;
    _sign = 0;
    if (!_camera.Get())
        if (auto* cam = GetComponentInChildren<Platform::Camera>(true))
            _camera = Platform::Handle<Platform::Camera>(cam);
    if (auto* cam = _camera.Get(); cam && cam->transform() == transform()) {
        // The rig moves itself after its target: a camera on it could not zoom on its own.
        Game::Log::Error("[CameraController] the camera must hang below the rig to zoom");
        _camera = {};
    }
    if (auto* cam = _camera.Get()) _zInitialPosition = cam->transform()->localPosition().z;
    // Must be known before SetCameraZoom starts below, because SetZoom and ZoomIn compute their
    // depths from it. Without a camera it stays 0.
    _currentZPosition = _zInitialPosition;
    // Both flags are static and so shared between controllers. Until other code clears them,
    // LateUpdate returns at once and ZoomIn moves nothing.
    pausePan = pauseZoom = true;
    if (!_gameView.Get())
        if (auto* view = GetComponentInParent<Game::UI::GameView>())
            _gameView = Platform::Handle<Game::UI::GameView>(view);
    // SetCameraZoom takes no token of its own; the one made current here ties its wait to
    // _lifetime.
    Platform::Async::CancellationToken::Use use(_lifetime.Token());
    Platform::Async::Forget(SetCameraZoom());
}

void CameraController::OnEnable() {
    transform()->SetPosition({0, 0, 0});
}

void CameraController::SetGameView(Game::UI::GameView* view) {
    _gameView = Platform::Handle<Game::UI::GameView>(view);
}

// Leaves _target and _timer alone and raises no event, so the compass button learns of the emptied
// list through InitPanCompass.
void CameraController::ClearPanList() {
    _lstPanTargets.clear();
    _lstPanCompass.clear();
    dctPreDefinedPos.clear();
}

void CameraController::InitPanCompass() {
    _onLstCompassEmpty.Invoke(_lstPanCompass.empty());
}

// Clearing _snapped makes the next LateUpdate that moves the rig jump to the player instead of
// gliding across the level. Dropping _isAutoZoomOut stops a hold in progress, while queued entries
// stay queued.
void CameraController::SetPlayerTarget(Platform::Transform* target) {
    _playerTarget = Platform::Handle<Platform::Transform>(target);
    _target = _playerTarget;
    _isAutoZoomOut = false;
    _timer = 0;
    _snapped = false;
}

// Height is ignored, and both ground distances must be under their limits to skip the pan: 4 in x
// and 5 in z means no pan, but 4 and 7 means a pan, since 7 is not under 6. A free target or a
// missing player gives true.
bool CameraController::ShouldPanToTarget(const Platform::Transform* target, int price) const {
    if (price <= 0) return true;
    const auto* player = _playerTarget.Get();
    if (!player || !target) return true;
    const auto d = target->position() - player->position();
    return !(std::fabs(d.x) < _minPanDistanceX && std::fabs(d.z) < _minPanDistanceZ);
}

void CameraController::SetTarget(Platform::Transform* target, int price, bool isImportant) {
    if (!target) {
        Game::Log::Error("pan target is null");
        return;
    }
    // Comes before the distance test, so a priced place near the player is still offered by the
    // compass though the rig does not go there.
    if (!Holds(_lstPanCompass, target)) AddTargetToListCompass(PanTarget(target, price));
    if (!ShouldPanToTarget(target, price) && !isImportant) return;
    // With an empty queue the rig sets off at once, otherwise the target waits its turn. Either
    // way it is queued below, and the current target stays in the queue until its hold ends.
    if (_lstPanTargets.empty()) {
        _timer = 0;
        _forceRotate = 0;
        _target = Platform::Handle<Platform::Transform>(target);
        HidePanTargetVisual(target);
    }
    if (!Holds(_lstPanTargets, target)) AddTargetToList(PanTarget(target, price));
    SetJoystick(false);
    _isAutoZoomOut = true;
}

void CameraController::AddTargetToList(PanTarget entry) {
    InsertByPrice(_lstPanTargets, std::move(entry));
}

void CameraController::AddTargetToListCompass(PanTarget entry) {
    if (entry.price <= 0) return;
    InsertByPrice(_lstPanCompass, std::move(entry));
    _onLstCompassEmpty.Invoke(_lstPanCompass.empty());
}

// Given null, this matches the first entry whose transform is gone, which is how LateUpdate ends
// the hold of a target that vanished.
void CameraController::RemoveTargetFromList(Platform::Transform* target) {
    auto it = std::find_if(_lstPanTargets.begin(), _lstPanTargets.end(),
                           [target](const PanTarget& p) { return p.trans.Get() == target; });
    if (it != _lstPanTargets.end()) _lstPanTargets.erase(it);
}

void CameraController::RemoveTargetFromListCompass(Platform::Transform* target) {
    auto it = std::find_if(_lstPanCompass.begin(), _lstPanCompass.end(),
                           [target](const PanTarget& p) { return p.trans.Get() == target; });
    if (it != _lstPanCompass.end()) _lstPanCompass.erase(it);
    // Raised even when nothing was found, so a listener can get the same value twice running.
    _onLstCompassEmpty.Invoke(_lstPanCompass.empty());
}

void CameraController::ForceGoToTarget(Platform::Transform* target, bool autoZoomOut) {
    if (!target) {
        Game::Log::Error("pan target is null");
        return;
    }
    _target = Platform::Handle<Platform::Transform>(target);
    _timer = 0;
    // Price 0 sorts ahead of priced entries, and being queued lets LateUpdate take the target out
    // when a timed hold ends.
    if (!Holds(_lstPanTargets, target)) AddTargetToList(PanTarget(target, 0));
    SetJoystick(false);
    _isAutoZoomOut = autoZoomOut;
}

void CameraController::SetTargetCustom(Platform::Transform* target, bool autoZoomOut) {
    if (!target) {
        Game::Log::Error("pan target is null");
        return;
    }
    _target = Platform::Handle<Platform::Transform>(target);
    _timer = 0;
    SetJoystick(false);
    _isAutoZoomOut = autoZoomOut;
}

void CameraController::SetPreDefinedTarget(PreDefinedTargetName name, Platform::Transform* target) {
    if (!target) return;
    // A stored name whose transform has gone since may be stored again.
    if (auto it = dctPreDefinedPos.find(name); it != dctPreDefinedPos.end() && it->second.Get()) return;
    dctPreDefinedPos[name] = Platform::Handle<Platform::Transform>(target);
}

void CameraController::RemovePreDefinedTarget(PreDefinedTargetName name) {
    dctPreDefinedPos.erase(name);
}

Platform::Transform* CameraController::PreDefinedTarget(PreDefinedTargetName name) const {
    auto it = dctPreDefinedPos.find(name);
    return it == dctPreDefinedPos.end() ? nullptr : it->second.Get();
}

void CameraController::PanPreDefinedTarget(PreDefinedTargetName name) {
    if (auto* t = PreDefinedTarget(name)) SetTarget(t, 0, false);
}

// Gone places are pruned first, so front() is the cheapest one left. Passing price 0 makes
// SetTarget pan even to a near place, and the compass check there keeps the entry from being added
// twice.
void CameraController::PanCompass() {
    std::erase_if(_lstPanCompass, [](const PanTarget& p) { return !p.trans.Get(); });
    if (_lstPanCompass.empty() || !IsTargetingPlayer()) return;
    SetTarget(_lstPanCompass.front().trans.Get(), 0, false);
}

void CameraController::SetZoom(float amount) {
    if (amount < 0 || amount > 1) return;
    Platform::PlayerPrefs::SetFloat(CAM_VIEW, amount);
    // Depth falls as the amount grows: from a starting depth of -20, zoom 0.5 gives -22 and zoom 1
    // gives -24.
    _currentZPosition = _zInitialPosition - amount * _zPositionDelta;
    SetCameraDepth(_currentZPosition, 0);
}

Platform::Async::Task<void> CameraController::SetCameraZoom() {
    if (Platform::PlayerPrefs::HasKey(CAM_VIEW)) {
        SetZoom(CameraView());
        co_return;
    }
    SetZoom(0);
    using Brisko::Analytics::FirebaseManager;
    while (!FirebaseManager::IsRemoteConfigAvailable.load(std::memory_order_acquire))
        co_await Platform::Async::Delay(1000);
    // SetZoom ignores a remote value outside 0 to 1, which leaves the zoom as it was.
    SetZoom(FirebaseManager::Instance().GetFloatConfig(
        Brisko::Analytics::RemoteConfigKey::default_field_of_view, 0.0f));
}

void CameraController::ZoomIn(bool isAutoZoomOut, float zPosDelta) {
    if (auto* cam = _camera.Get()) Platform::Tweening::DOKill(cam->transform());
    if (pauseZoom) return;
    // Counted from the starting depth, not from the user's zoom: from -20, a zPosDelta of 1 gives
    // -15 whatever SetZoom was given. _currentZPosition is left alone so that ZoomOut knows where
    // to return.
    SetCameraDepth(_zInitialPosition + _zPositionDelta + zPosDelta, _zoomDuration);
    SetJoystick(false);
    _isAutoZoomOut = isAutoZoomOut;
}

void CameraController::ZoomOut() {
    if (auto* cam = _camera.Get()) Platform::Tweening::DOKill(cam->transform());
    SetCameraDepth(_currentZPosition, _zoomDuration);
    SetJoystick(true);
    _forceRotate = -1;
}

void CameraController::SetCameraDepth(float z, float seconds) {
    auto* cam = _camera.Get();
    if (!cam) return;
    Platform::Transform* t = cam->transform();
    if (seconds <= 0) {
        auto p = t->localPosition();
        p.z = z;
        t->SetLocalPosition(p);
        return;
    }
    Platform::Tweening::DOLocalMoveZ(t, z, seconds);
}

float CameraController::CameraView() const {
    return Platform::PlayerPrefs::GetFloat(CAM_VIEW, 0.0f);
}

void CameraController::SnapToTarget() {
    if (auto* t = _target.Get()) transform()->SetPosition(t->position());
    _snapped = true;
}

void CameraController::SetJoystick(bool enabled) {
    auto* view = _gameView.Get();
    auto* stick = view ? view->Joystick() : nullptr;
    // Acts on a change alone, because LateUpdate asks for the stick in each frame it spends
    // following the player.
    if (stick && stick->enabled() != enabled) stick->SetEnabled(enabled);
}

// The result points into _restScales and is valid until that vector gains or loses an entry, so
// HidePanTargetVisual prunes first and looks up afterwards.
const Platform::Vector3* CameraController::RestScale(const Platform::Transform* target) const {
    for (auto& [t, scale] : _restScales)
        if (t.Get() == target) return &scale;
    return nullptr;
}

void CameraController::ShowTargetAnimation(Platform::Transform* target) {
    if (!target || !target->GetComponent<EntityHudView>()) return;
    const auto* rest = RestScale(target);
    // LateUpdate calls this repeatedly from 0.9 s to the end of the hold; a HUD already back at
    // its rest scale starts no further tween.
    if (!rest || target->localScale() == *rest) return;
    Platform::Tweening::DOScale(target, *rest, 0.2f);
}

void CameraController::HidePanTargetVisual(Platform::Transform* target) {
    if (!target || !target->GetComponent<EntityHudView>()) return;
    // A camera switched off (between levels) makes no pan, and nothing would bring the HUD back.
    if (!isActiveAndEnabled()) return;
    std::erase_if(_restScales, [](const auto& entry) { return !entry.first.Get(); });
    // Kept from the first shrink on: a HUD shrunk again before it popped back still returns to the
    // size its place gave it.
    const auto* rest = RestScale(target);
    if (!rest)
        rest = &_restScales.emplace_back(Platform::Handle<Platform::Transform>(target), target->localScale())
                    .second;
    target->SetLocalScale(*rest / 100.0f);
    StartCoroutine(ShowHiddenTargetAfterSeconds(Platform::Handle<Platform::Transform>(target)));
}

Platform::Async::Routine CameraController::ShowHiddenTargetAfterSeconds(
    Platform::Handle<Platform::Transform> target) {
    co_await Platform::Async::Delay(5000);
    auto* t = target.Get();
    if (!t || !t->GetComponent<EntityHudView>()) co_return;
    if (const auto* rest = RestScale(t)) t->SetLocalScale(*rest);
}

bool CameraController::HeldBack() const {
    if (Dask::UI::UIManager::IsInstanceValid() && Dask::UI::UIManager::Instance()->HasVisiblePopup()) {
        // The interstitial countdown lets the world run on behind its popup.
        const bool countdown = Game::Services::AdsManager::IsInstanceValid() &&
                               Game::Services::AdsManager::Instance()->countingDownInter;
        if (!countdown) return true;
    }
    if (Game::UI::UIGameViewManager::IsInstanceValid() &&
        Game::UI::UIGameViewManager::Instance()->GetCurrentView() != "GamePlay")
        return true;
    return Game::UI::SplashScreenHudView::IsSplashScreenOn();
}

void CameraController::LateUpdate() {
    if (pausePan || HeldBack()) return;
    const float dt = Platform::Time::deltaTime();
    // A target that is gone (a guest left, a place removed) while nothing would move the rig on:
    // back to the player rather than stay there with the stick off.
    if (!_target.Get() && !_isAutoZoomOut) _target = _playerTarget;
    if (auto* t = _target.Get()) {
        _signRotate = _forceRotate != -1 ? _forceRotate : _sign;
        // A sign of 1 gives 35 degrees and 0 looks straight on. Since -1 in _forceRotate means
        // nothing is forced, a yaw of -35 can come from _sign alone.
        const float wanted = static_cast<float>(_signRotate) * _angleY;
        if (_yaw != wanted) {
            // Covers a share of the remaining angle per frame, 8/60 or about 13 percent at 60
            // frames a second. The clamp makes a frame longer than 0.125 s land on the angle
            // instead of passing it, and the 0.01 cut-off ends the approach.
            _yaw += (wanted - _yaw) * Platform::Mathf::Clamp01(dt * _speedRotation);
            if (std::fabs(wanted - _yaw) < 0.01f) _yaw = wanted;
            transform()->SetRotation(Platform::Quaternion::Euler(0, _yaw, 0));
        }
        if (!_snapped) {
            SnapToTarget();
        } else {
            _speedPos = _forceSpeedPos != -1 ? _forceSpeedPos : _speedPosition;
            const float k = Platform::Mathf::Clamp01(dt * _speedPos);
            transform()->SetPosition(Platform::Vector3::Lerp(transform()->position(), t->position(), k));
        }
    }
    if (IsTargetingPlayer()) SetJoystick(true);
    if (!_isAutoZoomOut) return;
    _timer += dt;
    if (_timer >= kShowTargetAt) ShowTargetAnimation(_target.Get());
    if (_timer < duration) return;
    // After the last queued target is removed below, _timer is still past the duration, so the
    // next frame that gets here sends the rig home.
    if (_lstPanTargets.empty()) {
        _target = _playerTarget;
        _isAutoZoomOut = false;
        ZoomOut();
        return;
    }
    RemoveTargetFromList(_target.Get());
    std::erase_if(_lstPanTargets, [](const PanTarget& p) { return !p.trans.Get(); });
    if (_lstPanTargets.empty()) return;
    _timer = 0;
    _target = _lstPanTargets.front().trans;
    _forceRotate = 0;
    HidePanTargetVisual(_target.Get());
}

}  // namespace Game::Level
