#pragma once
// Ray casts onto the scene: the ground plane (y = groundHeight) and the enabled colliders. Layer
// masks select objects by their game object's layer; the ground has its own bit.
#include <optional>

#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"

namespace Platform {

struct RaycastHit {
    Vector3 point;
    float distance = 0;
    Collider* collider = nullptr;  // none when the ground was hit
};

class Physics {
public:
    // Layer bit of the ground plane in a mask; object layers use bits 0..30.
    static constexpr int kGroundMask = 1 << 31;
    static constexpr int kAllLayers = ~0;

    // The nearest hit within maxDistance; triggers are skipped.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = 1000.0f,
                                             int layerMask = kAllLayers, float groundHeight = 0.0f);
    // From a screen point through the camera (the main one when none is given).
    static std::optional<RaycastHit> RaycastFromScreen(Vector2 screenPoint, const Camera* camera = nullptr,
                                                       int layerMask = kAllLayers);
    // The ray against the horizontal plane y = height, none when it points away from it.
    static std::optional<float> IntersectGround(const Ray& ray, float height = 0.0f);
};

}  // namespace Platform
