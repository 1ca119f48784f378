/*
 * Holds the list of enabled canvases, fits a root canvas to its screen or camera, and answers the
 * questions of scale, order, alpha and interaction that depend on a canvas's parents. LateUpdate
 * and ForceUpdateCanvases both lead to UpdateCanvas, which takes the scale factor from the
 * CanvasScaler, then sizes the rectangle with it, then has the cache lay out the tree. That order
 * matters because the size in canvas units is pixels divided by the factor.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SystemInfo.h"
#include "platform/ui/CanvasCache.h"
#include "platform/ui/CanvasDrawer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

namespace {
// A static inside the function is built on first use, so the list exists however early a canvas
// asks for it.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

const std::vector<Canvas*>& Canvas::ActiveCanvases() {
    return Registry();
}

// Both are defined here because the unique_ptr member needs the full CanvasCache type, which the
// header only declares.
Canvas::Canvas() = default;
Canvas::~Canvas() = default;

CanvasCache& Canvas::cache() {
    if (!_cache) _cache = std::make_unique<CanvasCache>();
    return *_cache;
}

void Canvas::OnEnable() {
    Registry().push_back(this);
    CanvasDrawer::EnsureRegistered();
}
void Canvas::OnDisable() {
    std::erase(Registry(), this);
}

RectTransform* Canvas::rectTransform() const {
    return Platform::ComponentCast<RectTransform>(transform());
}

// A disabled canvas above doesn't count, so switching a parent canvas off turns the one below it
// into a root.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return const_cast<Canvas*>(root);
}

int Canvas::renderOrder() const {
    if (overrideSorting || isRootCanvas()) return sortingOrder;
    return rootCanvas()->sortingOrder;
}

// The root's settings decide, not those of a nested canvas. ScreenSpaceCamera without a camera
// yields null like an overlay, which matches UpdateCanvas sizing it from the screen.
Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* c = root->worldCamera.Get()) return c;
    return root->renderMode == RenderMode::WorldSpace ? Camera::main() : nullptr;
}

// On a 1920x1080 overlay with factor 2 the rectangle becomes 960x540 units, scaled by 2 and
// centred at (960, 540), so it spans the screen exactly. A world-space canvas keeps its own size
// and placement and goes straight to layout.
void Canvas::UpdateCanvas() {
    RectTransform* rt = rectTransform();
    if (!rt) {
        Debug::LogError("Canvas '" + name() + "' needs a RectTransform");
        return;
    }
    if (isRootCanvas() && renderMode != RenderMode::WorldSpace) {
        Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
        float w = static_cast<float>(cam ? cam->pixelWidth() : Screen::width());
        float h = static_cast<float>(cam ? cam->pixelHeight() : Screen::height());
        // Keeps the divisions by h below, and the scaler's logarithms, away from zero.
        if (w <= 0 || h <= 0) w = h = 1;
        if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
            SetScaleFactor(scaler->ComputeScaleFactor(w, h));
        float s = _scaleFactor;
        if (!(rt->anchorMin() == Vector2::zero()) || !(rt->anchorMax() == Vector2::zero()))
            rt->SetAnchors(Vector2::zero(), Vector2::zero());
        if (!(rt->pivot() == Vector2{0.5f, 0.5f})) rt->SetPivot({0.5f, 0.5f});
        rt->SetSizeDelta({w / s, h / s});
        if (cam) {
            Transform* ct = cam->transform();
            // World units covered by one pixel at planeDistance. With orthographicSize 5 and 1080
            // pixels it is 10 / 1080; the rectangle's h / s units times s times this give 10, the
            // full height of the view.
            float unitsPerPixel =
                cam->orthographic()
                    ? 2 * cam->orthographicSize() / h
                    : 2 * planeDistance * std::tan(cam->fieldOfView() * Mathf::Deg2Rad / 2) / h;
            rt->SetRotation(ct->rotation());
            rt->SetPosition(ct->position() + ct->forward() * planeDistance);
            rt->SetLocalScale(Vector3::one() * (s * unitsPerPixel));
        } else {
            rt->SetRotation(Quaternion::identity());
            rt->SetPosition({w / 2, h / 2, 0});
            rt->SetLocalScale(Vector3::one() * s);
        }
    }
    // Only the subtrees that changed since the last look are laid out again.
    cache().Layout(rt);
}

void Canvas::ForceUpdateCanvases() {
    // Layout may enable or disable canvases: work from a copy, kept between calls so that the steady
    // state allocates nothing (a call from inside one makes its own).
    static std::vector<Canvas*> kept;
    static bool busy = false;
    std::vector<Canvas*> own;
    // Chosen before the guard below sets busy; afterwards the outermost call would no longer get
    // the kept list.
    std::vector<Canvas*>& canvases = busy ? own : kept;
    struct Busy {
        // Initialised before the constructor body runs, so it records whether another call was
        // already active. Only the outermost call clears the flag on leaving.
        bool outer = !busy;
        Busy() { busy = true; }
        ~Busy() {
            if (outer) busy = false;
        }
    } guard;
    canvases = Registry();
    // An earlier canvas's update may have removed this one, so the pointer is looked up in the
    // live list before it is used.
    for (Canvas* c : canvases)
        if (std::find(Registry().begin(), Registry().end(), c) != Registry().end() && c->isRootCanvas())
            c->UpdateCanvas();
}

void Canvas::LateUpdate() {
    if (isRootCanvas()) UpdateCanvas();
}

void Canvas::VisitFields(FieldVisitor& v) {
    v.Enum("renderMode", renderMode,
           {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
            {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
            {"WorldSpace", RenderMode::WorldSpace}});
    v.Field("sortingOrder", sortingOrder).Field("overrideSorting", overrideSorting);
    v.Field("worldCamera", worldCamera).Field("planeDistance", planeDistance);
    v.Field("sortingLayerName", sortingLayerName);
}

float CanvasScaler::ComputeScaleFactor(float w, float h) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor > 0 ? scaleFactor : 1.0f;
        case ScaleMode::ConstantPhysicalSize:
            return Screen::dpi() / 96.0f;
        case ScaleMode::ScaleWithScreenSize:
            break;
    }
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    float sx = w / referenceResolution.x, sy = h / referenceResolution.y;
    switch (screenMatchMode) {
        // For 1920x1080 against a reference of 800x600 the ratios are 2.4 and 1.8. Expand takes
        // 1.8 and leaves about 1067x600 units, no less than the reference; Shrink takes 2.4 and
        // leaves 800x450, no more than it.
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blend in log space so that halving and doubling weigh the same.
    float m = Mathf::Clamp01(matchWidthOrHeight);
    // With ratios 2 and 0.5 and an even match the exponent is 0.5 - 0.5 = 0 and the factor 1,
    // where a plain average would give 1.25.
    return std::pow(2.0f, std::log2(sx) * (1 - m) + std::log2(sy) * m);
}

void CanvasScaler::VisitFields(FieldVisitor& v) {
    v.Enum("uiScaleMode", uiScaleMode,
           {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
            {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize},
            {"ConstantPhysicalSize", ScaleMode::ConstantPhysicalSize}});
    v.Field("scaleFactor", scaleFactor).Field("referenceResolution", referenceResolution);
    v.Enum("screenMatchMode", screenMatchMode,
           {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
            {"Expand", ScreenMatchMode::Expand},
            {"Shrink", ScreenMatchMode::Shrink}});
    v.Field("matchWidthOrHeight", matchWidthOrHeight).Field("referencePixelsPerUnit", referencePixelsPerUnit);
}

namespace {
// Calls fn on the enabled groups from t itself upwards until fn returns false. A group that
// ignores its parents still has its own say before the walk ends.
template <class Fn>
void ForGroups(const Transform* t, Fn&& fn) {
    for (; t; t = t->parent())
        for (auto* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!fn(g) || g->ignoreParentGroups) return;
        }
}
}  // namespace

// Alphas multiply: a group at 0.5 inside another at 0.5 gives 0.25. Without groups the result is
// 1.
float CanvasGroup::GroupAlpha(const Transform* t) {
    float a = 1.0f;
    ForGroups(t, [&](CanvasGroup* g) {
        a *= g->alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const Transform* t) {
    bool ok = true;
    // The assignment is also the return value, so the first group that forbids interaction ends
    // the walk with ok false.
    ForGroups(t, [&](CanvasGroup* g) { return ok = g->interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const Transform* t) {
    bool ok = true;
    ForGroups(t, [&](CanvasGroup* g) { return ok = g->blocksRaycasts; });
    return ok;
}

void CanvasGroup::VisitFields(FieldVisitor& v) {
    v.Field("alpha", alpha).Field("interactable", interactable).Field("blocksRaycasts", blocksRaycasts);
    v.Field("ignoreParentGroups", ignoreParentGroups);
}

REGISTER_COMPONENT(Canvas);
REGISTER_COMPONENT(CanvasScaler);
REGISTER_COMPONENT(CanvasGroup);

}  // namespace Platform::UI
