/*
 * Keeps one list of the enabled colliders and gives each shape its own ray test. Enabling and
 * disabling a component edits the list; Physics::Raycast walks it and calls Intersect on the
 * colliders that pass its filters. Both tests read the transform at the time of the cast, so a
 * moved object needs no notice and nothing is stored between casts.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Platform {

REGISTER_COMPONENT(BoxCollider);
REGISTER_COMPONENT(SphereCollider);

namespace {
// The list is built on first use, so it does not depend on the start-up order of other statics. It
// does not own its colliders.
std::vector<Collider*>& Registry() {
    static std::vector<Collider*> r;
    return r;
}
}  // namespace

const std::vector<Collider*>& Collider::Active() {
    return Registry();
}

void Collider::OnEnable() {
    // The search keeps a collider from being listed, and so tested, twice.
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}
void Collider::OnDisable() {
    std::erase(Registry(), this);
}
void Collider::VisitFields(FieldVisitor& v) {
    v.Field("_isTrigger", _isTrigger);
}

std::optional<float> BoxCollider::Intersect(const Ray& ray) const {
    // Into the box's local frame, where it is an axis-aligned slab test.
    const Matrix4x4 toLocal = transform()->worldToLocalMatrix();
    // Taking the centre off puts the box around zero, so each slab runs from -half to half.
    const Vector3 o = toLocal.MultiplyPoint(ray.origin) - _center;
    const Vector3 d = toLocal.MultiplyVector(ray.direction);
    float tMin = -INFINITY, tMax = INFINITY;
    for (int i = 0; i < 3; ++i) {
        const float half = std::abs(_size[i]) * 0.5f;
        // A ray parallel to this pair of faces can only hit when it starts between them; dividing
        // by so small a value would give useless distances.
        if (std::abs(d[i]) < 1e-9f) {
            if (o[i] < -half || o[i] > half) return std::nullopt;
            continue;
        }
        float t1 = (-half - o[i]) / d[i], t2 = (half - o[i]) / d[i];
        // A ray going down the axis meets the upper face first. With half 0.5, o 2 and d -1 the
        // values come out as 2.5 and 1.5, and the swap makes 1.5 the entry.
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return std::nullopt;
    }
    if (tMax < 0) return std::nullopt;
    // A negative entry means the ray starts inside the box, so the exit face is the hit.
    const float tLocal = tMin >= 0 ? tMin : tMax;
    // The local ray's length scale differs from the world's: measure the hit in world units.
    const Vector3 hitLocal = o + d * tLocal + _center;
    const Vector3 hitWorld = transform()->localToWorldMatrix().MultiplyPoint(hitLocal);
    return Vector3::Distance(ray.origin, hitWorld);
}

void BoxCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v.Field("_center", _center).Field("_size", _size);
}

std::optional<float> SphereCollider::Intersect(const Ray& ray) const {
    const Vector3 s = transform()->lossyScale();
    const float r = _radius * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    const Vector3 c = transform()->localToWorldMatrix().MultiplyPoint(_center);
    const Vector3 oc = ray.origin - c;
    const float b = Vector3::Dot(oc, ray.direction);
    const float q = oc.sqrMagnitude() - r * r;
    // Solves t*t + 2*b*t + q = 0, which holds only for a unit direction. Radius 1 seen head-on
    // from 5 away: b = -5, q = 24, disc = 1, so t = 4.
    const float disc = b * b - q;
    if (disc < 0) return std::nullopt;
    const float root = std::sqrt(disc);
    float t = -b - root;
    // The near root lies behind the origin when the ray starts inside; the far one is then the
    // hit.
    if (t < 0) t = -b + root;
    if (t < 0) return std::nullopt;
    return t;
}

void SphereCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v.Field("_center", _center).Field("_radius", _radius);
}

}  // namespace Platform
