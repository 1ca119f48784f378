#include "game/level/characters/CameraController.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/storage/KeyValueStore.h"

namespace Game::Level {

REGISTER_COMPONENT(CameraController);

namespace {
void InsertByPrice(std::vector<PanTarget>& list, Platform::Transform* t, int price) {
    for (auto& p : list)
        if (p.trans.Get() == t) return;
    auto at = std::find_if(list.begin(), list.end(), [price](const PanTarget& p) { return p.price > price; });
    list.insert(at, PanTarget(t, price));
}
}  // namespace

void CameraController::Awake() {
    // The rig's place in the scene, taken as seen from the origin, is the follow offset.
    _offset = transform()->position();
    _zoom = CameraView();
}

void CameraController::ClearPanList() {
    _lstPanTargets.clear();
    _lstPanCompass.clear();
}

void CameraController::SetPlayerTarget(Platform::Transform* target) {
    _player = Platform::Handle<Platform::Transform>(target);
    _target = _player;
    _snapped = false;
}

void CameraController::SetTarget(Platform::Transform* target, int price, bool) {
    if (!target) return;
    if (price > 0) InsertByPrice(_lstPanCompass, target, price);
    InsertByPrice(_lstPanTargets, target, price);
}

void CameraController::RemoveTargetFromListCompass(Platform::Transform* target) {
    std::erase_if(_lstPanCompass, [target](const PanTarget& p) { return p.trans.Get() == target; });
    std::erase_if(_lstPanTargets, [target](const PanTarget& p) { return p.trans.Get() == target; });
}

void CameraController::SetZoom(float amount) {
    if (amount < 0 || amount > 1) return;
    Platform::PlayerPrefs::SetFloat(CAM_VIEW, amount);
    _zoom = amount;
}

float CameraController::CameraView() const {
    return Platform::PlayerPrefs::GetFloat(CAM_VIEW, 0.0f);
}

Platform::Vector3 CameraController::DesiredPosition(Platform::Vector3 target) const {
    // Zooming out backs the camera along its view by up to four units.
    return target + _offset - transform()->forward() * (_zoom * 4.0f);
}

void CameraController::SnapToTarget() {
    if (auto* t = _target.Get()) transform()->SetPosition(DesiredPosition(t->position()));
    _snapped = true;
}

void CameraController::LateUpdate() {
    auto* t = _target.Get();
    if (!t) return;
    if (!_snapped) {
        SnapToTarget();
        return;
    }
    const float k = Platform::Mathf::Clamp01(Platform::Time::deltaTime() * _speedPosition);
    transform()->SetPosition(
        Platform::Vector3::Lerp(transform()->position(), DesiredPosition(t->position()), k));
}

}  // namespace Game::Level
