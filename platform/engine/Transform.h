/*
 * Stores a local position, rotation and scale together with the parent and child links that place
 * an object in the hierarchy. World-space accessors are built on these local values and the parent
 * chain, so moving a parent moves its descendants without touching them. The setters here report
 * to ChangeCounter after writing, and the world rotation setters go through SetRotation. The links
 * are changed through SetParent, which updates both ends.
 */
#pragma once
// Position, rotation and scale of a game object, relative to its parent, and the hierarchy.
#include <string_view>
#include <vector>

#include "platform/engine/ChangeCounter.h"
#include "platform/engine/Component.h"
#include "platform/engine/Matrix4x4.h"

namespace Platform {

class Transform : public Component {
public:
    Transform() { _isTransform = true; }

    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) {
        _localPosition = p;
        ChangeCounter::Bump(this);
    }
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q) {
        // Normalized on entry, because the rotation products and inverses elsewhere expect unit
        // quaternions.
        _localRotation = q.normalized();
        ChangeCounter::Bump(this);
    }
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) {
        _localScale = s;
        ChangeCounter::Bump(this);
    }
    // Derived from the quaternion, so the angles may differ from those set while describing the
    // same rotation.
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) {
        _localRotation = Quaternion::Euler(e);
        ChangeCounter::Bump(this);
    }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    // Product of the scales along the chain; there is no world setter for it.
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, Quaternion q) {
        SetPosition(p);
        SetRotation(q);
    }

    // The world direction of the local +Z axis; right and up do the same for +X and +Y.
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Matrix4x4 localToWorldMatrix() const;
    // Built and inverted anew on each call. Code converting many points should fetch the matrix
    // once.
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
    // Uses the rotation alone, so scale and position do not affect the result and the length is
    // kept. TransformPoint goes through the full matrix instead.
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }

    void Translate(Vector3 delta, bool worldSpace = false);
    void Rotate(Vector3 eulers, bool worldSpace = false);
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());

    Transform* parent() const { return _parent; }
    // worldPositionStays keeps the world position, rotation and scale; otherwise the local ones stay.
    // A parent below this transform (a cycle) is refused with an error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    // Returns this transform itself when it has no parent.
    Transform* root() const;
    int childCount() const { return static_cast<int>(_children.size()); }
    // Null when the index is out of range.
    Transform* GetChild(int index) const;
    // A view of the live list: reparenting or reordering during a loop over it invalidates
    // iterators, so copy it first as DetachChildren does.
    const std::vector<Transform*>& children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    // A direct child by name, or a path of names separated by '/' ("Panel/Button").
    Transform* Find(std::string_view pathOrName) const;
    // Makes each child a root and keeps its world placement.
    void DetachChildren();

private:
    // Friends reach the links and local values directly, so they must keep _parent and _children
    // consistent themselves.
    friend class GameObject;
    friend class World;
    friend class HierarchyBuilderImpl;
    Vector3 _localPosition;
    Quaternion _localRotation;
    // Starts at one; the zero default of Vector3 would collapse the object and everything below
    // it.
    Vector3 _localScale{1, 1, 1};
    // Null for a root, whose sibling order is then kept by its scene in World.
    Transform* _parent = nullptr;
    // Plain pointers in sibling order. Each entry must have this transform as its _parent.
    std::vector<Transform*> _children;
};

}  // namespace Platform
