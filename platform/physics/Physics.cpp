/*
 * Answers what a ray meets first. RaycastFromScreen turns a screen point into a world ray and
 * hands it to Raycast, which puts the ground and then the listed colliders through one nearest-hit
 * rule.
 */
#include "platform/physics/Physics.h"

#include <cmath>

#include "platform/engine/GameObject.h"

namespace Platform {

std::optional<float> Physics::IntersectGround(const Ray& ray, float height) {
    // A nearly level ray would divide by almost zero.
    if (std::abs(ray.direction.y) < 1e-6f) return std::nullopt;
    const float t = (height - ray.origin.y) / ray.direction.y;
    // The negated test turns away NaN as well as hits behind the origin.
    if (!(t >= 0) || !std::isfinite(t)) return std::nullopt;
    return t;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                           float groundHeight) {
    std::optional<RaycastHit> best;
    auto offer = [&](float t, Collider* c) {
        // An equal distance does not replace the earlier hit, so the ground wins a tie with a
        // collider.
        if (t > maxDistance || (best && t >= best->distance)) return;
        best = RaycastHit{ray.GetPoint(t), t, c};
    };
    if (layerMask & kGroundMask)
        if (auto t = IntersectGround(ray, groundHeight)) offer(*t, nullptr);
    for (Collider* c : Collider::Active()) {
        if (c->isTrigger() || !c->isActiveAndEnabled()) continue;
        const int layer = c->gameObject()->layer();
        // The range is checked before the shift, which is undefined for a negative or too large
        // layer; bit 31 belongs to the ground.
        if (layer < 0 || layer > 30 || !(layerMask & (1 << layer))) continue;
        if (auto t = c->Intersect(ray)) offer(*t, c);
    }
    return best;
}

std::optional<RaycastHit> Physics::RaycastFromScreen(Vector2 screenPoint, const Camera* camera,
                                                     int layerMask) {
    if (!camera) camera = Camera::main();
    if (!camera) return std::nullopt;
    const Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    return Raycast(ray, camera->farClipPlane(), layerMask);
}

}  // namespace Platform
