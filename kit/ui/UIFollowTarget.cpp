/*
 * Places this object over a target transform, in the coordinates its canvas's render mode calls
 * for. Follow does the work: it compares target and camera with the values of the last placement
 * and returns early if nothing moved. Setting a target runs it at once.
 */
#include "kit/ui/UIFollowTarget.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SystemInfo.h"
#include "platform/ui/RectTransform.h"

namespace Dask::UI {

REGISTER_COMPONENT(UIFollowTarget);

namespace {
bool Same(Platform::Vector3 a, Platform::Vector3 b) {
    const Platform::Vector3 d{a.x - b.x, a.y - b.y, a.z - b.z};
    // Squared distance, so points closer than about 0.00001 units count as equal.
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}
}  // namespace

void UIFollowTarget::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_cam", _cam).Field("target", target).Field("canvas", canvas).Field("offset", offset);
}

void UIFollowTarget::Start() {
    // A canvas assigned beforehand wins over the search through the parents. Until one is known,
    // Follow does nothing.
    if (!canvas.Get()) canvas = GetComponentInParent<Platform::UI::Canvas>(true);
}

Platform::UI::RenderMode UIFollowTarget::CanvasRenderMode() const {
    const auto* c = canvas.Get();
    return c ? c->renderMode : Platform::UI::RenderMode::WorldSpace;
}

void UIFollowTarget::SetFollowTarget(Platform::Transform* newTarget) {
    target = newTarget;
    Follow();
}

void UIFollowTarget::ForgetTarget() {
    target.Reset();
    // With the target empty, Follow returns at once, so the object stays where it was last placed.
    Follow();
}

// Maps a world point to canvas units measured from the canvas centre. With a canvas 800 wide on a
// screen 1600 wide, screen x 400 gives 800 * 0.25 - 400 = -200. Both the canvas and the camera
// must be non-null; Follow checks them first.
Platform::Vector3 UIFollowTarget::GetScreenPosition(Platform::Transform*, Platform::Vector3 targetPos,
                                                    Platform::UI::Canvas* c, Platform::Camera* cam) {
    auto* rt = dynamic_cast<Platform::UI::RectTransform*>(c->transform());
    const Platform::Vector2 size = rt ? rt->rect().size() : Platform::Vector2{0, 0};
    const Platform::Vector3 s = cam->WorldToScreenPoint(targetPos);
    const float w = static_cast<float>(Platform::Screen::width());
    const float h = static_cast<float>(Platform::Screen::height());
    if (w <= 0 || h <= 0) return {0, 0, 0};
    return {size.x * (s.x / w) - size.x * 0.5f, size.y * (s.y / h) - size.y * 0.5f, 0};
}

void UIFollowTarget::Follow() {
    Platform::Transform* t = target.Get();
    Platform::UI::Canvas* c = canvas.Get();
    Platform::Camera* cam = _cam.Get();
    if (!t || !c || !cam) return;
    const Platform::Vector3 pos = t->position();
    const Platform::Vector3 camPos = cam->transform()->position();
    if (oldTarget.Get() == t && Same(pos, oldTargetPos) && cam->orthographicSize() == oldCameraSize &&
        Same(camPos, oldCameraPos))
        return;
    // Remembered before placing, so the next call can skip the work while target and camera stand
    // still.
    oldTarget = t;
    oldTargetPos = pos;
    oldCameraSize = cam->orthographicSize();
    oldCameraPos = camPos;
    const Platform::Vector3 p{pos.x + offset.x, pos.y + offset.y, pos.z + offset.z};
    switch (CanvasRenderMode()) {
        case Platform::UI::RenderMode::ScreenSpaceOverlay:
            // An overlay canvas takes screen pixels as positions, so the projected point is used
            // directly.
            transform()->SetPosition(cam->WorldToScreenPoint(p));
            break;
        case Platform::UI::RenderMode::ScreenSpaceCamera: {
            const Platform::Vector3 s = GetScreenPosition(transform(), p, c, cam);
            // Local position, because GetScreenPosition answers in canvas units; z is held at 0 to
            // stay on the canvas plane.
            transform()->SetLocalPosition({s.x, s.y, 0});
            break;
        }
        case Platform::UI::RenderMode::WorldSpace:
            transform()->SetPosition(p);
            break;
    }
}

}  // namespace Dask::UI
