#pragma once
// An object that matters only near the camera (decoration, furniture, effects). The scene's
// DistanceCullingManager hides it beyond the cull distance by switching off its object, its
// renderers, or its renderers and colliders.
#include <vector>

#include "game/level/places/world/CullMode.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace Game::Level {

class DistanceCullable : public Platform::MonoBehaviour {
public:
    CullMode Mode() const { return _cullMode; }
    void SetMode(CullMode mode) { _cullMode = mode; }
    float CustomCullDistance() const { return _customCullDistance; }
    bool IsVisible() const { return _isVisible; }
    bool IsRegistered() const { return _isRegistered; }
    bool IsCulled() const { return _isCulled; }
    const std::vector<Platform::Handle<Platform::MeshRenderer>>& Renderers() const { return _renderers; }
    const std::vector<Platform::Handle<Platform::Collider>>& Colliders() const { return _colliders; }

    // Fills empty renderer (and, in the collider mode, collider) lists from the object and its
    // children, inactive ones included; once until RefreshComponents.
    void Initialize();
    void RefreshComponents();
    void RegisterToManager();
    void UnregisterFromManager();
    void SetVisible(bool visible);
    void SetRenderersEnabled(bool enabled);
    void SetCollidersEnabled(bool enabled);

    void Awake() override { Initialize(); }
    void Start() override { RegisterToManager(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void VisitFields(Platform::FieldVisitor& v) override;

private:
    CullMode _cullMode = CullMode::DisableRenderer;
    float _customCullDistance = 0;
    std::vector<Platform::Handle<Platform::MeshRenderer>> _renderers;
    std::vector<Platform::Handle<Platform::Collider>> _colliders;
    bool _isVisible = true;
    bool _initialized = false;
    bool _isCulled = false;
    bool _isRegistered = false;
};

}  // namespace Game::Level
