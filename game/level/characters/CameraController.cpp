#include "game/level/characters/CameraController.h"

#include <algorithm>
#include <cmath>

#include "game/hud/GameView.h"
#include "game/hud/SmallHudViews.h"
#include "game/hud/UIGameViewManager.h"
#include "game/level/characters/Joystick.h"
#include "game/level/places/entities/EntityHudView.h"
#include "game/services/AdsManager.h"
#include "kit/core/Log.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::Level {

REGISTER_COMPONENT(CameraController);

namespace {
bool Holds(const std::vector<PanTarget>& list, const Platform::Transform* t) {
    return std::any_of(list.begin(), list.end(), [t](const PanTarget& p) { return p.trans.Get() == t; });
}
// Before the first entry of at least the same price, so equal prices keep their arrival order.
void InsertByPrice(std::vector<PanTarget>& list, PanTarget entry) {
    auto at =
        std::find_if(list.begin(), list.end(), [&](const PanTarget& p) { return p.price >= entry.price; });
    list.insert(at, std::move(entry));
}
}  // namespace

void CameraController::Awake() {
    // The rig's place in the scene, taken as seen from the origin, is the follow offset.
    _offset = transform()->position();
    _baseRotation = transform()->rotation();
    _zoom = CameraView();
    _depth = _depthTo = -_zoom * _zPositionDelta;
    if (!_gameView.Get())
        if (auto* view = GetComponentInParent<Game::UI::GameView>())
            _gameView = Platform::Handle<Game::UI::GameView>(view);
}

void CameraController::SetGameView(Game::UI::GameView* view) {
    _gameView = Platform::Handle<Game::UI::GameView>(view);
}

void CameraController::ClearPanList() {
    _lstPanTargets.clear();
    _lstPanCompass.clear();
    _dctPreDefinedPos.clear();
    CompassChanged();
}

void CameraController::SetPlayerTarget(Platform::Transform* target) {
    _player = Platform::Handle<Platform::Transform>(target);
    _target = _player;
    _isAutoZoomOut = false;
    _timer = 0;
    _snapped = false;
}

bool CameraController::ShouldPanToTarget(const Platform::Transform* target, int price) const {
    if (price <= 0) return true;
    const auto* player = _player.Get();
    if (!player || !target) return true;
    const auto d = target->position() - player->position();
    return !(std::fabs(d.x) < _minPanDistanceX && std::fabs(d.z) < _minPanDistanceZ);
}

void CameraController::SetTarget(Platform::Transform* target, int price, bool isImportant) {
    if (!target) {
        Game::Log::Error("pan target is null");
        return;
    }
    if (!Holds(_lstPanCompass, target)) AddTargetToListCompass(PanTarget(target, price));
    if (!ShouldPanToTarget(target, price) && !isImportant) return;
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
    CompassChanged();
}

void CameraController::RemoveTargetFromList(Platform::Transform* target) {
    auto it = std::find_if(_lstPanTargets.begin(), _lstPanTargets.end(),
                           [target](const PanTarget& p) { return p.trans.Get() == target; });
    if (it != _lstPanTargets.end()) _lstPanTargets.erase(it);
}

void CameraController::RemoveTargetFromListCompass(Platform::Transform* target) {
    auto it = std::find_if(_lstPanCompass.begin(), _lstPanCompass.end(),
                           [target](const PanTarget& p) { return p.trans.Get() == target; });
    if (it != _lstPanCompass.end()) _lstPanCompass.erase(it);
    CompassChanged();
}

void CameraController::ForceGoToTarget(Platform::Transform* target, bool autoZoomOut) {
    if (!target) {
        Game::Log::Error("pan target is null");
        return;
    }
    _target = Platform::Handle<Platform::Transform>(target);
    _timer = 0;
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
    if (auto it = _dctPreDefinedPos.find(name); it != _dctPreDefinedPos.end() && it->second.Get()) return;
    _dctPreDefinedPos[name] = Platform::Handle<Platform::Transform>(target);
}

void CameraController::RemovePreDefinedTarget(PreDefinedTargetName name) {
    _dctPreDefinedPos.erase(name);
}

Platform::Transform* CameraController::PreDefinedTarget(PreDefinedTargetName name) const {
    auto it = _dctPreDefinedPos.find(name);
    return it == _dctPreDefinedPos.end() ? nullptr : it->second.Get();
}

void CameraController::PanPreDefinedTarget(PreDefinedTargetName name) {
    if (auto* t = PreDefinedTarget(name)) SetTarget(t, 0, false);
}

void CameraController::InitPanCompass() {
    std::erase_if(_lstPanCompass, [](const PanTarget& p) { return !p.trans.Get(); });
    _compassEmptyReported.reset();
    CompassChanged();
}

void CameraController::CompassChanged() {
    const bool empty = _lstPanCompass.empty();
    if (_compassEmptyReported == empty) return;
    _compassEmptyReported = empty;
    _onLstCompassEmpty.Invoke(empty);
}

void CameraController::PanCompass() {
    std::erase_if(_lstPanCompass, [](const PanTarget& p) { return !p.trans.Get(); });
    CompassChanged();
    if (_lstPanCompass.empty() || !IsTargetingPlayer()) return;
    SetTarget(_lstPanCompass.front().trans.Get(), 0, false);
}

void CameraController::SetZoom(float amount) {
    if (amount < 0 || amount > 1) return;
    Platform::PlayerPrefs::SetFloat(CAM_VIEW, amount);
    _zoom = amount;
    StartDepthGlide(-_zoom * _zPositionDelta, 0);
}

void CameraController::ZoomIn(bool isAutoZoomOut, float zPosDelta) {
    _depthGliding = false;
    if (pauseZoom) return;
    StartDepthGlide(_zPositionDelta + zPosDelta, _zoomDuration);
    SetJoystick(false);
    _isAutoZoomOut = isAutoZoomOut;
}

void CameraController::ZoomOut() {
    StartDepthGlide(-_zoom * _zPositionDelta, _zoomDuration);
    SetJoystick(true);
    _forceRotate = -1;
}

void CameraController::StartDepthGlide(float to, float seconds) {
    _depthFrom = _depth;
    _depthTo = to;
    _depthTime = 0;
    _depthSeconds = seconds;
    _depthGliding = seconds > 0;
    if (!_depthGliding) _depth = to;
}

void CameraController::StepDepthGlide(float dt) {
    if (!_depthGliding) return;
    _depthTime += dt;
    const float k = Platform::Mathf::Clamp01(_depthTime / _depthSeconds);
    // Eased out, as a zoom settles.
    const float eased = 1 - (1 - k) * (1 - k);
    _depth = _depthFrom + (_depthTo - _depthFrom) * eased;
    if (k >= 1) _depthGliding = false;
}

float CameraController::CameraView() const {
    return Platform::PlayerPrefs::GetFloat(CAM_VIEW, 0.0f);
}

Platform::Vector3 CameraController::DesiredPosition(Platform::Vector3 target) const {
    // The rig orbits its place by the yaw; the zoom moves the camera along its (turned) view:
    // zooming out backs it off by up to four units, a zoom-in brings it closer.
    const Platform::Quaternion yaw = Platform::Quaternion::Euler(0, _yaw, 0);
    const Platform::Vector3 forward = (yaw * _baseRotation) * Platform::Vector3{0, 0, 1};
    return target + yaw * _offset + forward * _depth;
}

void CameraController::SnapToTarget() {
    if (auto* t = _target.Get()) transform()->SetPosition(DesiredPosition(t->position()));
    _snapped = true;
}

void CameraController::SetJoystick(bool enabled) {
    auto* view = _gameView.Get();
    auto* stick = view ? view->Joystick() : nullptr;
    if (stick && stick->enabled() != enabled) stick->SetEnabled(enabled);
}

void CameraController::ShowTargetAnimation(Platform::Transform* target) {
    if (!target || !target->GetComponent<EntityHudView>()) return;
    if (target->localScale() == Platform::Vector3{1, 1, 1}) return;
    Platform::Tweening::DOScale(target, Platform::Vector3{1, 1, 1}, 0.2f);
}

void CameraController::HidePanTargetVisual(Platform::Transform* target) {
    if (!target || !target->GetComponent<EntityHudView>()) return;
    // The place's HUD pops back at the end of the approach (or after five seconds at the latest).
    target->SetLocalScale(target->localScale() / 100.0f);
    Platform::Handle<Platform::Transform> hud(target);
    Platform::Tweening::TweenManager::Instance().DelayedCall(5.0f, [hud] {
        if (auto* t = hud.Get(); t && t->GetComponent<EntityHudView>()) t->SetLocalScale({1, 1, 1});
    });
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
    if (!_target.Get() && !_isAutoZoomOut) _target = _player;
    StepDepthGlide(dt);
    if (auto* t = _target.Get()) {
        _signRotate = _forceRotate != -1 ? _forceRotate : _sign;
        const float wanted = static_cast<float>(_signRotate) * _angleY;
        if (_yaw != wanted) {
            _yaw += (wanted - _yaw) * Platform::Mathf::Clamp01(dt * _speedRotation);
            if (std::fabs(wanted - _yaw) < 0.01f) _yaw = wanted;
            transform()->SetRotation(Platform::Quaternion::Euler(0, _yaw, 0) * _baseRotation);
        }
        if (!_snapped) {
            SnapToTarget();
        } else {
            _speedPos = _forceSpeedPos != -1 ? _forceSpeedPos : _speedPosition;
            const float k = Platform::Mathf::Clamp01(dt * _speedPos);
            transform()->SetPosition(
                Platform::Vector3::Lerp(transform()->position(), DesiredPosition(t->position()), k));
        }
    }
    if (IsTargetingPlayer()) SetJoystick(true);
    if (!_isAutoZoomOut) return;
    _timer += dt;
    if (_timer >= kShowTargetAt) ShowTargetAnimation(_target.Get());
    if (_timer < duration) return;
    if (_lstPanTargets.empty()) {
        _target = _player;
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
