/*
 * Maps screen points onto a rectangle's plane and back to the screen. The local conversion builds
 * on the world one, and the containment test builds on the local one, so a null rectangle or an
 * edge-on view fails all three in the same place. Failed conversions leave a zeroed result.
 */
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/ui/Camera.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector3& worldPoint) {
    worldPoint = {};
    if (!rect) return false;
    // On an overlay canvas the ray starts at the pixel itself and runs straight along the forward
    // axis.
    Ray ray = cam ? cam->ScreenPointToRay(screenPoint)
                  : Ray{{screenPoint.x, screenPoint.y, -100.0f}, Vector3::forward()};
    Vector3 normal = rect->rotation() * Vector3::forward();
    float denom = Vector3::Dot(ray.direction, normal);
    if (std::fabs(denom) < 1e-6f) return false;  // looking along the rectangle's plane
    // Distance along the ray to the plane through the rectangle's position. For an unrotated
    // overlay rectangle at z 0, with forward along +z, it is (0 + 100) / 1 = 100.
    float t = Vector3::Dot(rect->position() - ray.origin, normal) / denom;
    worldPoint = ray.GetPoint(t);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector2& localPoint) {
    localPoint = {};
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world)) return false;
    localPoint = Vector2(rect->InverseTransformPoint(world));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* cam) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local)) return false;
    Rect r = rect->rect();
    // Compared in local space, so rotation and scale are accounted for. All four edges count as
    // inside.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 worldPoint) {
    if (!cam) return Vector2(worldPoint);
    return Vector2(cam->WorldToScreenPoint(worldPoint));
}

}  // namespace Platform::UI
