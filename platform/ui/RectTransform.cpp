/*
 * Derives a rectangle's size and local position from its anchors, pivot, size delta and anchored
 * position. The anchored position is not stored: it is the local position minus _ref, the anchor
 * point last used. Sync therefore runs before that difference is used, to account for a new
 * parent. Setters that move the anchor point read the anchored position, change the fields,
 * recompute _ref, call Place and finish with OnRectChanged, which passes the change down to child
 * rectangles.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/ChangeCounter.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

namespace Platform::UI {

RectTransform* RectTransform::parentRect() const {
    return Platform::ComponentCast<RectTransform>(parent());
}

Rect RectTransform::ParentRect() const {
    RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

// The anchors' share of the parent plus the size delta. In a parent 400 wide, anchors 0 to 1 with
// a delta of -20 give 380; with equal anchors the delta is the size. Each call walks up through
// the parent rectangles.
Vector2 RectTransform::size() const {
    Rect p = ParentRect();
    return Vector2::Scale(p.size(), _anchorMax - _anchorMin) + _sizeDelta;
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
}

// A point between the two anchors, chosen by the pivot. A parent 400 wide with a centred pivot
// spans -200 to 200, so anchors 0.25 and 0.75 lie at -100 and 100, and a pivot of 0.5 gives 0.
Vector2 RectTransform::AnchorReference() const {
    Rect p = ParentRect();
    Vector2 aMin = p.position() + Vector2::Scale(p.size(), _anchorMin);
    Vector2 aMax = p.position() + Vector2::Scale(p.size(), _anchorMax);
    return aMin + Vector2::Scale(aMax - aMin, _pivot);
}

// Does its work only when the parent's ID differs from the remembered one. Say the new anchor
// point is 50 and the old one was 0: an untouched local x of 10 becomes 60, while an x that was
// changed to 30 stays and now means an anchored -20.
void RectTransform::Sync() const {
    Transform* p = parent();
    int pid = p ? p->GetInstanceID() : 0;
    if (pid == _refParent) return;
    auto* self = const_cast<RectTransform*>(this);
    Vector3 local = localPosition();
    Vector2 newRef = AnchorReference();
    // Local position untouched since we last placed it (a fresh object, or moved under a new parent
    // keeping its local values): keep the anchored position. Otherwise the mover kept the world
    // position, and the anchored position follows from it.
    if (Vector2(local) == _syncedLocal) {
        Vector2 anchored = _syncedLocal - _ref;
        Vector2 xy = newRef + anchored;
        self->SetLocalPosition({xy.x, xy.y, local.z});
        _syncedLocal = xy;
    } else {
        _syncedLocal = Vector2(local);
    }
    _ref = newRef;
    _refParent = pid;
}

void RectTransform::Resync() const {
    // Forgetting the parent gets Sync past its early return even when the parent is the same.
    _refParent = -2;
    Sync();
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return Vector2(localPosition()) - _ref;
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

void RectTransform::Place(Vector2 anchored) {
    Vector2 xy = _ref + anchored;
    SetLocalPosition({xy.x, xy.y, localPosition().z});
    _syncedLocal = xy;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Sync();
    Vector3 lp = localPosition();
    if (lp.x == _ref.x + v.x && lp.y == _ref.y + v.y) return;
    Place(v);
}

// Writes z as well, which Place would have kept.
void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    Sync();
    Vector2 xy = _ref + Vector2(v);
    SetLocalPosition({xy.x, xy.y, v.z});
    _syncedLocal = xy;
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(_sizeDelta, _pivot);
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(_sizeDelta, Vector2::one() - _pivot);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Read before the anchors change, so that a pending Sync still works with the old ones.
    Vector2 a = anchoredPosition();
    _anchorMin = min;
    _anchorMax = max;
    _ref = AnchorReference();
    Place(a);
    OnRectChanged();
}
void RectTransform::SetAnchorMin(Vector2 v) {
    SetAnchors(v, _anchorMax);
}
void RectTransform::SetAnchorMax(Vector2 v) {
    SetAnchors(_anchorMin, v);
}

void RectTransform::SetPivot(Vector2 v) {
    Vector2 a = anchoredPosition();
    _pivot = v;
    // Between separate anchors the pivot also moves the anchor point.
    _ref = AnchorReference();
    Place(a);
    OnRectChanged();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Sync();
    if (v.x == _sizeDelta.x && v.y == _sizeDelta.y) return;
    _sizeDelta = v;
    OnRectChanged();
}

// Moves the lower-left corner and leaves the upper-right one in place. With size delta 100, pivot
// 0.5 and anchored 0, going from -50 to -30 shrinks the delta to 80 and moves the anchored
// position to 10, so offsetMax stays 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    Vector2 a = anchoredPosition();
    _sizeDelta = _sizeDelta - offset;
    Place(a + Vector2::Scale(offset, Vector2::one() - _pivot));
    OnRectChanged();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    Vector2 a = anchoredPosition();
    _sizeDelta = _sizeDelta + offset;
    Place(a + Vector2::Scale(offset, _pivot));
    OnRectChanged();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
    int i = static_cast<int>(axis);
    Vector2 d = _sizeDelta;
    // Solves the formula in size() for the delta: 380 wanted in a stretched parent of 400 gives
    // -20.
    d[i] = s - ParentRect().size()[i] * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(d);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float s) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    Vector2 a = anchoredPosition();
    _anchorMin[axis] = anchor;
    _anchorMax[axis] = anchor;
    _sizeDelta[axis] = s;
    // Measured from the edge to the pivot. Inset 10 from the right with size 100 and pivot 0.5
    // gives -60, which puts the right side at -10.
    a[axis] = fromEnd ? -inset - s * (1 - _pivot[axis]) : inset + s * _pivot[axis];
    _ref = AnchorReference();
    Place(a);
    OnRectChanged();
}

void RectTransform::OnRectChanged() {
    // Every setter of anchors, pivot or size ends here.
    ChangeCounter::Bump(this);
    for (Transform* c : children())
        if (auto* r = Platform::ComponentCast<RectTransform>(c)) r->OnParentRectChanged();
}

void RectTransform::OnParentRectChanged() {
    Sync();
    // Uses the old anchor point on purpose: the anchored position must survive the parent's
    // change, and only then is _ref renewed.
    Vector2 a = Vector2(localPosition()) - _ref;
    _ref = AnchorReference();
    Place(a);
    // Only a stretched rectangle changes size with its parent.
    if (_anchorMin.x != _anchorMax.x || _anchorMin.y != _anchorMax.y) OnRectChanged();
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    Rect r = rect();
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    GetLocalCorners(out);
    Matrix4x4 m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) out[i] = m.MultiplyPoint(out[i]);
}

void RectTransform::VisitFields(FieldVisitor& v) {
    if (!v.IsReading()) {
        Vector2 a = anchoredPosition();
        v.Field("anchorMin", _anchorMin).Field("anchorMax", _anchorMax).Field("pivot", _pivot);
        v.Field("sizeDelta", _sizeDelta).Field("anchoredPosition", a);
        return;
    }
    Vector2 a = anchoredPosition();
    Vector2 aMin = _anchorMin, aMax = _anchorMax, piv = _pivot, sd = _sizeDelta;
    v.Field("anchorMin", aMin).Field("anchorMax", aMax).Field("pivot", piv);
    v.Field("sizeDelta", sd).Field("anchoredPosition", a);
    // Anchors and pivot must be in place before the anchor point is computed, and the position can
    // be placed only after that.
    _anchorMin = aMin;
    _anchorMax = aMax;
    _pivot = piv;
    _sizeDelta = sd;
    _ref = AnchorReference();
    Place(a);
    OnRectChanged();
}

REGISTER_COMPONENT(RectTransform);

}  // namespace Platform::UI
