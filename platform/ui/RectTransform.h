#pragma once
// A transform that is a rectangle inside its parent's rectangle: anchors (fractions of the parent),
// a pivot (fraction of itself), a size delta and an anchored position. The local position of the
// plain transform follows from them and is kept in step when the parent's rectangle changes.
#include "platform/engine/Rect.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"

namespace Platform {
class FieldVisitor;
}

namespace Platform::UI {

class RectTransform : public Platform::Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform() = default;

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    Vector2 anchoredPosition() const;
    Vector3 anchoredPosition3D() const;
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    // Keeps the anchored position: the rectangle moves around the new pivot.
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPosition3D(Vector3 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The rectangle in its own local space (x, y = -pivot * size).
    Rect rect() const;
    Vector2 size() const;
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge, inset from it, with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in order bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 out[4]) const;
    void GetWorldCorners(Vector3 out[4]) const;

    // The parent's rectangle as this one sees it (zero at the origin without a rectangle parent).
    Rect ParentRect() const;
    RectTransform* parentRect() const;

    // Re-derives the local position after a change outside this class (a new parent, a parent
    // rectangle resized by code that bypassed the setters). Normally never needed.
    void Resync() const;

    void VisitFields(FieldVisitor& v) override;

private:
    Vector2 AnchorReference() const;  // the anchor point the anchored position is measured from
    void Sync() const;
    void Place(Vector2 anchored);  // writes the local position for this anchored position
    void OnRectChanged();          // children follow our new rectangle
    void OnParentRectChanged();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100, 100};
    // Where the anchored position was last measured from, under which parent, and the local xy then.
    mutable Vector2 _ref;
    mutable Vector2 _syncedLocal;
    mutable int _refParent = -1;  // -1: never placed
};

}  // namespace Platform::UI
