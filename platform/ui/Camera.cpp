/*
 * Converts between world points and screen pixels, builds pointer rays and finds the main camera.
 * Both directions use the same model: half the view's height at a depth, half its width through
 * the aspect, and a position from -1 to 1 stretched over the pixels. The z of a screen point is
 * its depth along the camera's view, so a point can make the round trip. ScreenPointToRay is built
 * on ScreenToWorldPoint and follows any change made there.
 */
#include "platform/ui/Camera.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SystemInfo.h"

namespace Platform::UI {

int Camera::pixelWidth() const { return _pixelWidth > 0 ? _pixelWidth : Screen::width(); }
int Camera::pixelHeight() const { return _pixelHeight > 0 ? _pixelHeight : Screen::height(); }
float Camera::aspect() const {
    int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / h : 1.0f;
}

namespace {
// Camera-space coordinates without the camera's scale.
Vector3 ToView(const Transform* t, Vector3 world) {
    return Quaternion::Inverse(t->rotation()) * (world - t->position());
}
Vector3 FromView(const Transform* t, Vector3 view) { return t->position() + t->rotation() * view; }
}  // namespace

// With orthographicSize 5 on a 1920x1080 view, a point 2.5 above the axis gives (2.5 / 5 + 1) *
// 0.5 * 1080 = 810 pixels.
Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = ToView(transform(), world);
    float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    float halfH = orthographic ? orthographicSize : (v.z != 0 ? v.z : 1e-6f) * std::tan(fieldOfView * Mathf::Deg2Rad / 2);
    float halfW = halfH * aspect();
    return {(v.x / halfW + 1) * 0.5f * w, (v.y / halfH + 1) * 0.5f * h, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    // A view without pixels maps to its centre instead of dividing by zero.
    float nx = w > 0 ? screen.x / w * 2 - 1 : 0, ny = h > 0 ? screen.y / h * 2 - 1 : 0;
    float halfH = orthographic ? orthographicSize : screen.z * std::tan(fieldOfView * Mathf::Deg2Rad / 2);
    float halfW = halfH * aspect();
    return FromView(transform(), {nx * halfW, ny * halfH, screen.z});
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    if (orthographic) {
        Vector3 o = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
        return {o, transform()->forward()};
    }
    // Depth 1 is enough, since only the direction from the camera is kept.
    Vector3 a = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
    Vector3 origin = transform()->position();
    return {origin, (a - origin).normalized()};
}

Camera* Camera::main() {
    for (GameObject* go : GameObject::FindGameObjectsWithTag("MainCamera"))
        if (Camera* c = go->GetComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

void Camera::VisitFields(FieldVisitor& v) {
    v.Field("orthographic", orthographic).Field("orthographicSize", orthographicSize);
    v.Field("fieldOfView", fieldOfView).Field("nearClipPlane", nearClipPlane).Field("farClipPlane", farClipPlane);
    v.Field("depth", depth);
}

REGISTER_COMPONENT(Camera);

}  // namespace Platform::UI
