#pragma once
// Box and sphere colliders for ray casts: a tap on the screen finds the world object under it.
// Shapes are axis-aligned in the object's local frame (boxes rotate with the object; spheres take
// the largest scale axis). Only enabled colliders on active objects take part.
#include <optional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector.h"
#include "platform/render/Camera.h"

namespace Platform {

class Collider : public Behaviour {
public:
    // Distance along the ray to the first hit, none when the ray misses.
    virtual std::optional<float> Intersect(const Ray& ray) const = 0;
    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger) { _isTrigger = trigger; }

    static const std::vector<Collider*>& Active();

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& v) override;

protected:
    bool _isTrigger = false;
};

class BoxCollider : public Collider {
public:
    Vector3 center() const { return _center; }
    void SetCenter(Vector3 c) { _center = c; }
    Vector3 size() const { return _size; }
    void SetSize(Vector3 s) { _size = s; }
    std::optional<float> Intersect(const Ray& ray) const override;
    void VisitFields(FieldVisitor& v) override;

private:
    Vector3 _center{};
    Vector3 _size{1, 1, 1};
};

class SphereCollider : public Collider {
public:
    Vector3 center() const { return _center; }
    void SetCenter(Vector3 c) { _center = c; }
    float radius() const { return _radius; }
    void SetRadius(float r) { _radius = r; }
    std::optional<float> Intersect(const Ray& ray) const override;
    void VisitFields(FieldVisitor& v) override;

private:
    Vector3 _center{};
    float _radius = 0.5f;
};

}  // namespace Platform
