/*
 * Computes world-space values by walking up the parent chain and edits the hierarchy. Only local
 * values are stored; world getters derive theirs on each call, and world setters convert back into
 * the parent's space. SetParent keeps the child lists, the World root lists and the scene handles
 * of the subtree in step. Sibling order lives in the parent's child list, or in the scene's root
 * list for a transform without a parent.
 */
#include "platform/engine/Transform.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace Platform {

Matrix4x4 Transform::localToWorldMatrix() const {
    // The local matrix applies first, then each ancestor's up to the root. Nothing is cached, so
    // the cost grows with depth.
    Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    return _parent ? _parent->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    // The local position is a point in the parent's space: (1,0,0) under an unrotated parent at
    // (10,0,0) with scale 2 lies at (12,0,0).
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 p) {
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
    ChangeCounter::Bump(this);
}

Quaternion Transform::rotation() const {
    return _parent ? _parent->rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quaternion q) {
    // Removing the parent's rotation on the left undoes the product in rotation(). Normalizing
    // keeps rounding errors from building up over repeated calls.
    _localRotation = (_parent ? Quaternion::Inverse(_parent->rotation()) * q : q).normalized();
    ChangeCounter::Bump(this);
}

Vector3 Transform::lossyScale() const {
    if (!_parent) return _localScale;
    // Multiplies scales axis by axis and ignores rotation, so it is only approximate when a
    // rotated child sits under a non-uniformly scaled parent.
    return Vector3::Scale(_parent->lossyScale(), _localScale);
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    // A local delta is rotated but not scaled, so its length is in world units.
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 eulers, bool worldSpace) {
    Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the left turns about the world axes, on the right about the object's own
    // axes.
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(_localRotation * q);
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 dir = worldPoint - position();
    // A target closer than about 1e-6 gives no usable direction, so the rotation stays as it was.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

bool Transform::IsChildOf(const Transform* other) const {
    // The walk starts at this transform, so it counts as a child of itself; SetParent relies on
    // that to refuse parenting to itself.
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError(
            fmt::format("Cannot parent '{}' under its own descendant '{}'", name(), parent->name()));
        return;
    }
    // World values must be read before the links change, since they are derived through the old
    // parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    GameObject* go = gameObject();
    if (_parent)
        std::erase(_parent->_children, this);
    else
        World::RemoveRoot(go);
    _parent = parent;
    int scene;
    if (parent) {
        parent->_children.push_back(this);
        scene = parent->gameObject()->scene().handle();
    } else {
        scene = go->scene().handle();
        // A new root stays in its own scene if that scene is still loaded, otherwise it joins the
        // active one.
        if (!World::FindScene(scene)) scene = World::ActiveSceneHandle();
        World::AddRoot(go, scene);
    }
    // The whole subtree takes the new scene handle, walked with an explicit stack rather than
    // recursion.
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->_scene = scene;
        for (Transform* t : o->transform()->_children) stack.push_back(t->gameObject());
    }
    if (worldPositionStays) {
        // _parent is already the new one here, so the setters convert the saved world values into
        // its space.
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
        // World scale 6 under parent scale 2 gives local 3. A zero parent scale cannot be divided
        // out, so the world value is kept as it is.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        _localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    go->UpdateActiveInHierarchy();
    ChangeCounter::Bump();
    World::Refresh(go);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->_parent) t = t->_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[index];
}

namespace {
// Null when the transform has a parent or its scene has no record; the callers then have no root
// list to use.
std::vector<GameObject*>* SiblingList(const Transform* t) {
    if (t->parent()) return nullptr;
    World::SceneRecord* r = World::FindScene(t->gameObject()->scene().handle());
    return r ? &r->roots : nullptr;
}
}  // namespace

int Transform::GetSiblingIndex() const {
    if (_parent) {
        auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
        return static_cast<int>(it - _parent->_children.begin());
    }
    if (auto* roots = SiblingList(this)) {
        auto it = std::find(roots->begin(), roots->end(), gameObject());
        return static_cast<int>(it - roots->begin());
    }
    return 0;
}

namespace {
template <class V, class T>
void MoveTo(V& list, T item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the removal, so the index counts the other siblings. Moving A to 2 in A, B, C
    // leaves B, C and inserts at the end: B, C, A.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
    ChangeCounter::Bump();
    if (_parent)
        MoveTo(_parent->_children, this, index);
    else if (auto* roots = SiblingList(this))
        MoveTo(*roots, gameObject(), index);
}

void Transform::SetAsLastSibling() {
    // An index far beyond the list, which MoveTo clamps to the end.
    SetSiblingIndex(1 << 30);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "Panel//Button" and "/Panel/Button" act like "Panel/Button".
        if (part.empty()) continue;
        const Transform* next = nullptr;
        // The first match in sibling order is taken and the search does not back up, so a later
        // sibling of the same name is not tried.
        for (Transform* c : cur->_children)
            if (c->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    // A path without any name leads nowhere and gives null rather than this transform.
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

void Transform::DetachChildren() {
    // A copy is walked because SetParent removes each child from _children.
    auto children = _children;
    for (Transform* c : children) c->SetParent(nullptr, true);
}

}  // namespace Platform
