/*
 * Moves a content rectangle by drag, wheel and velocity, with the edges measured in the view's
 * space. The drag and wheel handlers set the content's position directly; Step, run from
 * LateUpdate, springs or coasts it while no drag is on, measures the drag's speed for the release,
 * and reports a changed normalized position. CalculateOffset gives the move that brings the
 * content back to the view's edges, and all of these paths rely on it.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace Platform::UI {

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return Platform::ComponentCast<RectTransform>(transform());
}

void ScrollRect::GetBounds(Vector2& viewMin, Vector2& viewMax, Vector2& contentMin,
                           Vector2& contentMax) const {
    RectTransform* view = viewRect();
    RectTransform* c = content.Get();
    Rect vr = view ? view->rect() : Rect{};
    viewMin = vr.min();
    viewMax = vr.max();
    // With nothing to scroll the content counts as equal to the view, so the edge correction is
    // zero and both normalized positions are 0.
    if (!c || !view) {
        contentMin = viewMin;
        contentMax = viewMax;
        return;
    }
    // Taking the box around all four transformed corners keeps the bounds right when the content
    // is scaled or rotated against the view.
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Matrix4x4 toView = view->worldToLocalMatrix();
    Vector2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 mx{-mn.x, -mn.y};
    for (auto& w : corners) {
        Vector3 p = toView.MultiplyPoint(w);
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    // Content smaller than the view counts as view-sized, grown around its pivot.
    Vector2 piv = c->pivot();
    // A view 100 high with content 60 high and pivot y 1 has an excess of 40: the bottom goes down
    // by 40 and the top stays, so short content rests at the top. With pivot 0 it would rest at
    // the bottom.
    for (int a = 0; a < 2; ++a) {
        float excess = (viewMax[a] - viewMin[a]) - (mx[a] - mn[a]);
        if (excess > 0) {
            mn[a] -= excess * piv[a];
            mx[a] += excess * (1 - piv[a]);
        }
    }
    contentMin = mn;
    contentMax = mx;
}

// Returns the correction needed after a move by delta that has not been made yet. For a view of
// 0..100 and content that would lie at 10..210, the result is -10. Content bounds are at least
// view-sized, so one correction per axis is enough; an axis that is switched off gets 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 vMin, vMax, cMin, cMax;
    GetBounds(vMin, vMax, cMin, cMax);
    bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        float mn = cMin[a] + delta[a], mx = cMax[a] + delta[a];
        if (mn > vMin[a])
            offset[a] = vMin[a] - mn;
        else if (mx < vMax[a])
            offset[a] = vMax[a] - mx;
    }
    return offset;
}

// An axis that is switched off keeps its current position, whatever the caller computed for it.
void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p.x != cur.x || p.y != cur.y) c->SetAnchoredPosition(p);
}

namespace {
// Damps a pull past the edge so that it approaches, but does not reach, the view size. A pull of
// 100 in a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5. The sign of the pull is kept.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}
}  // namespace

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left) _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (e.button != PointerButton::Left || !c) return;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(),
                                                             _pointerStartLocal);
    // Pointer and content starts are stored together; OnDrag works from this pair instead of
    // adding up small moves, so the content stays under the pointer.
    _contentStart = c->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!_dragging || !c) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position,
                                                                  e.pressEventCamera(), local))
        return;
    Vector2 position = _contentStart + (local - _pointerStartLocal);
    Vector2 offset = CalculateOffset(position - c->anchoredPosition());
    // This puts the content exactly on the edge; the elastic case then gives back a damped part.
    // Pulled 100 too far in a view of 100, the offset is -100 and the content ends about 35.5 past
    // the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        Vector2 vMin, vMax, cMin, cMax;
        GetBounds(vMin, vMax, cMin, cMax);
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) position[a] -= RubberDelta(offset[a], vMax[a] - vMin[a]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left) _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 delta = e.scrollDelta;
    delta.y *= -1;  // wheel up shows what is above
    if (vertical && !horizontal) {
        // A view that scrolls one way takes the stronger wheel direction, so an ordinary vertical
        // wheel also moves a horizontal list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = c->anchoredPosition() + delta * scrollSensitivity;
    // Only clamped content is corrected here. Elastic content may overshoot, and Step pulls it
    // back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::Step(float dt) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 offset = CalculateOffset({});
    // The offset alone is reason enough to move: content released past an edge has to return even
    // with no velocity.
    if (!_dragging && (!(offset == Vector2::zero()) || !(_velocity == Vector2::zero())) && dt > 0) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                float speed = _velocity[a];
                // The spring starts from the current velocity and writes the new one back, so a
                // coasting content runs into the edge without a jolt.
                position[a] = Mathf::SmoothDamp(position[a], position[a] + offset[a], speed, elasticity,
                                                std::numeric_limits<float>::infinity(), dt);
                if (std::fabs(speed) < 1) speed = 0;
                _velocity[a] = speed;
            } else if (inertia) {
                // Raising the rate to the power dt makes the slowdown independent of the frame
                // rate: at 0.135, about 13.5% of the speed is left after one second. Speeds below
                // 1 are cut to 0, which ends the motion.
                _velocity[a] *= std::pow(decelerationRate, dt);
                if (std::fabs(_velocity[a]) < 1) _velocity[a] = 0;
                position[a] += _velocity[a] * dt;
            } else {
                _velocity[a] = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    // Blends the speed of the drag into the velocity, so the release coasts on a smoothed value,
    // not on the last frame alone. It needs the position of the previous step and must run before
    // _prevPosition is updated.
    if (_dragging && inertia && dt > 0) {
        Vector2 v = (c->anchoredPosition() - _prevPosition) / dt;
        _velocity = Vector2::Lerp(_velocity, v, dt * 10);
    }
    _prevPosition = c->anchoredPosition();
    Vector2 n = normalizedPosition();
    if (!(n == _prevNormalized)) {
        _prevNormalized = n;
        onValueChanged.Invoke(n);
    }
}

void ScrollRect::LateUpdate() {
    Step(Time::unscaledDeltaTime());
}

// Dropping the drag here lets Step settle the content after the object is enabled again, even if
// no end of drag arrived.
void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = {};
}

float ScrollRect::horizontalNormalizedPosition() const {
    Vector2 vMin, vMax, cMin, cMax;
    GetBounds(vMin, vMax, cMin, cMax);
    float hidden = (cMax.x - cMin.x) - (vMax.x - vMin.x);
    // With almost nothing hidden the division would blow up, so the answer is one of the two ends.
    if (hidden <= 0.001f) return vMin.x > cMin.x ? 1.0f : 0.0f;
    // A view of 0..100 over content of -50..250 hides 200 and gives 50 / 200 = 0.25. An elastic
    // overrun gives values outside 0..1.
    return (vMin.x - cMin.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() const {
    Vector2 vMin, vMax, cMin, cMax;
    GetBounds(vMin, vMax, cMin, cMax);
    float hidden = (cMax.y - cMin.y) - (vMax.y - vMin.y);
    if (hidden <= 0.001f) return vMin.y > cMin.y ? 1.0f : 0.0f;
    return (vMin.y - cMin.y) / hidden;
}

// Finds where the content's lower edge must lie and shifts by the difference. With a view of
// 0..100 and content 300 long, value 1 wants the edge at -200, which puts the far end at 100. The
// value is not clamped, and the horizontal and vertical switches are not consulted.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 vMin, vMax, cMin, cMax;
    GetBounds(vMin, vMax, cMin, cMax);
    float hidden = (cMax[axis] - cMin[axis]) - (vMax[axis] - vMin[axis]);
    float wantedMin = vMin[axis] - value * hidden;
    Vector2 ap = c->anchoredPosition();
    ap[axis] += wantedMin - cMin[axis];
    if (std::fabs(wantedMin - cMin[axis]) > 0.001f) c->SetAnchoredPosition(ap);
    // Stops both axes, as leftover speed would carry the content away from the position just set.
    _velocity = {};
}

void ScrollRect::VisitFields(FieldVisitor& v) {
    v.Field("content", content)
        .Field("viewport", viewport)
        .Field("horizontal", horizontal)
        .Field("vertical", vertical);
    v.Enum("movementType", movementType,
           {{"Unrestricted", MovementType::Unrestricted},
            {"Elastic", MovementType::Elastic},
            {"Clamped", MovementType::Clamped}});
    v.Field("elasticity", elasticity).Field("inertia", inertia).Field("decelerationRate", decelerationRate);
    v.Field("scrollSensitivity", scrollSensitivity);
}

REGISTER_COMPONENT(ScrollRect);

}  // namespace Platform::UI
