/*
 * Maps points between world, camera, viewport and screen space, and keeps the list of enabled
 * cameras that main and allCameras search. Going out, a world point passes through the view and
 * projection matrices to the viewport and is then scaled to pixels. Coming back, the steps are
 * undone from the field of view or half height directly, without inverting the projection. Both
 * directions must use the same limits and ignore the transform's scale, or a round trip would miss
 * its starting point.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/Transform.h"

namespace Platform {

namespace {
std::vector<Camera*>& Live() {
    static std::vector<Camera*> cams;
    return cams;
}
}  // namespace

Vector4 MultiplyPoint4(const Matrix4x4& m, Vector3 p) {
    return {m.m[0][0] * p.x + m.m[0][1] * p.y + m.m[0][2] * p.z + m.m[0][3],
            m.m[1][0] * p.x + m.m[1][1] * p.y + m.m[1][2] * p.z + m.m[1][3],
            m.m[2][0] * p.x + m.m[2][1] * p.y + m.m[2][2] * p.z + m.m[2][3],
            m.m[3][0] * p.x + m.m[3][1] * p.y + m.m[3][2] * p.z + m.m[3][3]};
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Live()) {
        if (!c->isActiveAndEnabled()) continue;
        // A tagged camera wins at once, wherever it stands in the list; the first enabled one is
        // only remembered as a fallback.
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    allCameras(out);
    return out;
}
void Camera::allCameras(std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : Live())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // By depth, ties in the order they came: an insertion sort (a few cameras) takes no buffer.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->_depth < out[j - 1]->_depth; --j) std::swap(out[j], out[j - 1]);
}
int Camera::allCamerasCount() {
    return static_cast<int>(allCameras().size());
}

void Camera::OnEnable() {
    // One entry per camera, or allCameras would return it twice.
    if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
}
void Camera::OnDisable() {
    std::erase(Live(), this);
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}
float Camera::aspect() const {
    // A screen without height gives a square aspect instead of a division by zero.
    return pixelHeight() > 0 ? static_cast<float>(pixelWidth()) / pixelHeight() : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Scale is left at one, so distances in camera space stay world distances even under a scaled
    // parent.
    return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::ProjectionMatrix(float aspectRatio) const {
    Matrix4x4 p;
    const float n = std::max(_nearClipPlane, 1e-4f);
    // Far is pushed past near because both branches divide by f - n.
    const float f = std::max(_farClipPlane, n + 1e-3f);
    const float a = aspectRatio > 0 ? aspectRatio : 1.0f;
    if (_orthographic) {
        // The size is a divisor below, so a value close to zero is replaced.
        const float size = std::fabs(_orthographicSize) > 1e-6f ? _orthographicSize : 1e-6f;
        p.m[0][0] = 1.0f / (size * a);
        p.m[1][1] = 1.0f / size;
        // Depth is linear here: z = n gives 0 and z = f gives 1.
        p.m[2][2] = 1.0f / (f - n);
        p.m[2][3] = -n / (f - n);
        return p;
    }
    const float fov = std::clamp(_fieldOfView, 0.01f, 179.0f);
    // The cotangent of half the angle: at 90 degrees t is 1, so a point with y equal to z lands on
    // the top edge.
    const float t = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    p.m[0][0] = t / a;
    p.m[1][1] = t;
    p.m[2][2] = f / (f - n);
    // Depth reaches 0..1 only after the division by w. With n = 1 and f = 3 the terms are 1.5 and
    // -1.5: z = 1 gives 0, and z = 3 gives 3 / 3 = 1.
    p.m[2][3] = -f * n / (f - n);
    // Copies z into w, which makes distant things smaller after the division.
    p.m[3][2] = 1.0f;
    p.m[3][3] = 0.0f;
    return p;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 v = worldToCameraMatrix().MultiplyPoint(world);
    Vector4 c = MultiplyPoint4(ProjectionMatrix(aspect()), v);
    // A point behind a perspective camera still gets a finite (mirrored) answer.
    float w = std::fabs(c.w) > 1e-7f ? c.w : 1e-7f;
    // Moves -1..1 to 0..1. The z returned is the camera-space distance, not the clip depth, so
    // ViewportToWorldPoint can take the result back.
    return {(c.x / w + 1.0f) * 0.5f, (c.y / w + 1.0f) * 0.5f, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 vp = WorldToViewportPoint(world);
    return {vp.x * pixelWidth(), vp.y * pixelHeight(), vp.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const float ndcX = viewport.x * 2.0f - 1.0f, ndcY = viewport.y * 2.0f - 1.0f;
    Vector3 local;
    if (_orthographic) {
        // Without perspective the sideways offset does not depend on the distance.
        local = {ndcX * _orthographicSize * aspect(), ndcY * _orthographicSize, viewport.z};
    } else {
        // The same clamp as in ProjectionMatrix, so both directions agree on an extreme angle.
        const float t = std::tan(std::clamp(_fieldOfView, 0.01f, 179.0f) * Mathf::Deg2Rad * 0.5f);
        // The half height of the view grows with distance: at 90 degrees and z = 10 the top edge
        // is 10 above the axis.
        local = {ndcX * t * aspect() * viewport.z, ndcY * t * viewport.z, viewport.z};
    }
    return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    // At least one pixel, so a window without size does not divide by zero.
    const float w = static_cast<float>(std::max(1, pixelWidth())),
                h = static_cast<float>(std::max(1, pixelHeight()));
    return ViewportToWorldPoint({screen.x / w, screen.y / h, screen.z});
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    if (_orthographic) {
        // Orthographic rays are parallel: the screen point shifts the origin on the near plane,
        // and the direction stays the same.
        Vector3 o = ScreenToWorldPoint({screen.x, screen.y, _nearClipPlane});
        return {o, transform()->forward().normalized()};
    }
    Vector3 o = transform()->position();
    // Depth 1 is arbitrary, since any positive depth gives the same direction. The ray starts at
    // the camera itself, so distances along it are not counted from the near plane.
    Vector3 p = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
    return {o, (p - o).normalized()};
}

void Camera::VisitFields(FieldVisitor& v) {
    v.Field("_fieldOfView", _fieldOfView)
        .Field("_orthographic", _orthographic)
        .Field("_orthographicSize", _orthographicSize)
        .Field("_nearClipPlane", _nearClipPlane)
        .Field("_farClipPlane", _farClipPlane)
        .Enum("_clearFlags", _clearFlags,
              {{"Skybox", CameraClearFlags::Skybox},
               {"SolidColor", CameraClearFlags::SolidColor},
               {"Depth", CameraClearFlags::Depth},
               {"Nothing", CameraClearFlags::Nothing}})
        .Field("_backgroundColor", _backgroundColor)
        .Field("_depth", _depth);
}

REGISTER_COMPONENT(Camera);

}  // namespace Platform
