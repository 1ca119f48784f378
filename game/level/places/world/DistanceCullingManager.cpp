/*
 * Decides by distance which registered objects are shown. Update adds up frame time and, once per
 * interval, compares each object's position with the camera's and passes the result to SetVisible.
 * While no camera transform is known, it looks for one instead of checking. The list holds handles
 * and owns nothing, and cullables reach the manager through the static instance.
 */
#include "game/level/places/world/DistanceCullingManager.h"

#include <algorithm>

#include "game/level/places/world/DistanceCullable.h"
#include "kit/core/Log.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RunSummary.h"
#include "platform/engine/Time.h"

namespace Game::Level {

REGISTER_COMPONENT(DistanceCullingManager);

DistanceCullingManager* DistanceCullingManager::_instance = nullptr;

void DistanceCullingManager::Awake() {
    // The newcomer goes and the first instance stays. OnDestroy compares pointers so that the
    // newcomer's end does not clear the instance still in use.
    if (_instance && _instance != this) {
        Platform::Object::Destroy(gameObject());
        return;
    }
    _instance = this;
}

void DistanceCullingManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void DistanceCullingManager::SetCullDistance(float distance) {
    _cullDistance = std::max(distance, kMinCullDistance);
}

void DistanceCullingManager::SetUpdateInterval(float interval) {
    _updateInterval = std::max(interval, kMinUpdateInterval);
}

// Passing null also drops the transform, so the next Update searches again and falls back to the
// main camera.
void DistanceCullingManager::SetCamera(Platform::Camera* camera) {
    _camera = camera;
    _cameraTransform = camera ? camera->transform() : nullptr;
}

// A main camera found here is not stored in _camera, so it is looked up afresh if its transform is
// lost.
void DistanceCullingManager::FindCamera() {
    Platform::Camera* camera = _camera.Get();
    if (!camera) camera = Platform::Camera::main();
    _cameraTransform = camera ? camera->transform() : nullptr;
}

void DistanceCullingManager::Start() {
    FindCamera();
}

void DistanceCullingManager::Update() {
    if (!_cameraTransform) {
        FindCamera();
        return;
    }
    _timer += Platform::Time::deltaTime();
    if (_timer >= _updateInterval) {
        // Any overshoot is dropped: with frames of 0.2 s and an interval of 0.5 s, the check runs
        // on every third frame, at 0.6 s.
        _timer = 0;
        UpdateCulling();
    }
}

void DistanceCullingManager::Register(DistanceCullable* cullable) {
    if (!cullable) return;
    // A duplicate entry would be checked and counted twice.
    if (std::find(_cullables.begin(), _cullables.end(), cullable) != _cullables.end()) return;
    _cullables.emplace_back(cullable);
}

void DistanceCullingManager::Unregister(DistanceCullable* cullable) {
    std::erase_if(_cullables, [cullable](const auto& h) { return h.Get() == cullable; });
}

void DistanceCullingManager::SetAllVisible(bool visible) {
    for (auto& h : _cullables)
        if (auto* c = h.Get()) c->SetVisible(visible);
}

void DistanceCullingManager::UpdateCulling() {
    Platform::Transform* camera = _cameraTransform.Get();
    if (!camera) return;
    UpdateCulling(camera->position());
    // Headless runs show what the last check hid.
    Platform::RunSummary::Set(
        "culled", std::to_string(_culledCount) + "/" + std::to_string(_activeCount + _culledCount));
}

void DistanceCullingManager::UpdateCulling(Platform::Vector3 cameraPosition) {
    if (_cullables.empty()) return;
    _activeCount = 0;
    _culledCount = 0;
    // Comparing squares avoids a square root. A cull distance of 50 gives 2500; an offset of (30,
    // 0, 40) gives 900 + 1600 = 2500, which still counts as near.
    const float threshold = _cullDistance * _cullDistance;
    // Backwards, so entries whose object went can be dropped on the way.
    for (size_t i = _cullables.size(); i-- > 0;) {
        DistanceCullable* c = _cullables[i].Get();
        if (!c) {
            _cullables.erase(_cullables.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const Platform::Vector3 d = c->transform()->position() - cameraPosition;
        const bool near = d.x * d.x + d.y * d.y + d.z * d.z <= threshold;
        c->SetVisible(near);
        (near ? _activeCount : _culledCount)++;
    }
    if (_showDebugLogs)
        Game::Log::Info("[DistanceCulling] Active: " + std::to_string(_activeCount) +
                        ", Culled: " + std::to_string(_culledCount));
}

void DistanceCullingManager::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_cullDistance", _cullDistance)
        .Field("_updateInterval", _updateInterval)
        .Field("_camera", _camera)
        .Field("_showDebugLogs", _showDebugLogs);
}

}  // namespace Game::Level
