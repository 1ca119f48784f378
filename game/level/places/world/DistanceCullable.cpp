/*
 * Hides and shows one object as the manager decides. Awake gathers the renderers and colliders,
 * Start and OnEnable register the object, and the manager then calls SetVisible at each distance
 * check. The culled flag separates an object switched off by culling, which must stay registered,
 * from one switched off by other code, which leaves the list.
 */
#include "game/level/places/world/DistanceCullable.h"

#include "game/level/places/world/DistanceCullingManager.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(DistanceCullable);

namespace {
// Also true for a list whose handles are all null, not just for one of size zero.
template <class T>
bool Empty(const std::vector<Platform::Handle<T>>& list) {
    for (auto& h : list)
        if (h) return false;
    return true;
}
}  // namespace

void DistanceCullable::Initialize() {
    if (_initialized) return;
    if (Empty(_renderers)) {
        _renderers.clear();
        for (auto* r : gameObject()->GetComponentsInChildren<Platform::MeshRenderer>(true))
            _renderers.emplace_back(r);
    }
    // Colliders are gathered only in the mode that switches them, so after a change to that mode
    // an empty list needs RefreshComponents.
    if (_cullMode == CullMode::DisableRendererAndCollider && Empty(_colliders)) {
        _colliders.clear();
        for (auto* c : gameObject()->GetComponentsInChildren<Platform::Collider>(true))
            _colliders.emplace_back(c);
    }
    _initialized = true;
}

// Lists that still hold a live handle are kept as they are.
void DistanceCullable::RefreshComponents() {
    _initialized = false;
    Initialize();
}

void DistanceCullable::RegisterToManager() {
    if (_isRegistered) return;
    // With no manager yet the flag stays false, so a later call, such as the one in Start, can try
    // again.
    if (auto* manager = DistanceCullingManager::Instance()) {
        manager->Register(this);
        _isRegistered = true;
    }
}

void DistanceCullable::UnregisterFromManager() {
    if (!_isRegistered) return;
    if (auto* manager = DistanceCullingManager::Instance()) {
        manager->Unregister(this);
        _isRegistered = false;
    }
}

void DistanceCullable::OnEnable() {
    if (!_isCulled) RegisterToManager();
}

void DistanceCullable::OnDisable() {
    // Switched off by culling itself: stay listed so the manager can bring it back.
    if (!_isCulled) UnregisterFromManager();
}

void DistanceCullable::OnDestroy() {
    _isCulled = false;
    UnregisterFromManager();
}

void DistanceCullable::SetVisible(bool visible) {
    if (visible == _isVisible) return;
    _isVisible = visible;
    switch (_cullMode) {
        case CullMode::DisableObject:
            // Set before SetActive, because that call can run OnDisable, which reads the flag. Set
            // afterwards, hiding would unregister the object and the manager could not show it
            // again.
            _isCulled = !visible;
            gameObject()->SetActive(visible);
            break;
        case CullMode::DisableRenderer:
            SetRenderersEnabled(visible);
            break;
        case CullMode::DisableRendererAndCollider:
            SetRenderersEnabled(visible);
            SetCollidersEnabled(visible);
            break;
    }
}

void DistanceCullable::SetRenderersEnabled(bool enabled) {
    for (auto& h : _renderers)
        if (auto* r = h.Get()) r->SetEnabled(enabled);
}

void DistanceCullable::SetCollidersEnabled(bool enabled) {
    for (auto& h : _colliders)
        if (auto* c = h.Get()) c->SetEnabled(enabled);
}

void DistanceCullable::VisitFields(Platform::FieldVisitor& v) {
    v.Enum("_cullMode", _cullMode,
           {{"DisableObject", CullMode::DisableObject},
            {"DisableRenderer", CullMode::DisableRenderer},
            {"DisableRendererAndCollider", CullMode::DisableRendererAndCollider}})
        .Field("_customCullDistance", _customCullDistance)
        .Field("_renderers", _renderers)
        .Field("_colliders", _colliders);
}

}  // namespace Game::Level
