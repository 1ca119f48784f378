#pragma once
// Checks, every update interval, how far each registered cullable is from the camera and hides
// those beyond the cull distance. One per scene: a second manager destroys its own object.
#include <string>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

namespace Game::Level {

class DistanceCullable;

class DistanceCullingManager : public Platform::MonoBehaviour {
public:
    static DistanceCullingManager* Instance() { return _instance; }

    float CullDistance() const { return _cullDistance; }
    void SetCullDistance(float distance);
    float UpdateInterval() const { return _updateInterval; }
    void SetUpdateInterval(float interval);
    int ActiveCount() const { return _activeCount; }
    int CulledCount() const { return _culledCount; }
    const std::vector<Platform::Handle<DistanceCullable>>& Cullables() const { return _cullables; }
    void SetCamera(Platform::Camera* camera);

    void Register(DistanceCullable* cullable);
    void Unregister(DistanceCullable* cullable);
    void ForceUpdate() { UpdateCulling(); }
    void SetAllVisible(bool visible);
    // The check itself, against an explicit camera position (benchmarks, tools).
    void UpdateCulling(Platform::Vector3 cameraPosition);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void VisitFields(Platform::FieldVisitor& v) override;

    static constexpr float kMinCullDistance = 10.0f;
    static constexpr float kMinUpdateInterval = 0.1f;

private:
    void UpdateCulling();
    void FindCamera();

    static DistanceCullingManager* _instance;
    float _cullDistance = 50;
    float _updateInterval = 0.5f;
    Platform::Handle<Platform::Camera> _camera;
    bool _showDebugLogs = false;
    int _activeCount = 0;
    int _culledCount = 0;
    std::vector<Platform::Handle<DistanceCullable>> _cullables;
    float _timer = 0;
    Platform::Handle<Platform::Transform> _cameraTransform;
};

}  // namespace Game::Level
