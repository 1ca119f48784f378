/*
 * Keeps a static registry of live canvases and the screen state they share. Awake registers a
 * canvas and caches its components, Start fits its safe area, and from then on the oldest live
 * canvas alone polls the screen in Update. A detected change is stored first and then passed on,
 * either to listeners or to each registered canvas. Handles are resolved and null-checked at each
 * use, so a canvas lacking a scaler, camera or safe-area rectangle skips that step.
 */
#include "kit/ui/UICanvas.h"

#include <algorithm>

#include "kit/ui/UIManager.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Dask::UI {

REGISTER_COMPONENT(UICanvas);

namespace {
float SqrDistance(Platform::Vector2 a, Platform::Vector2 b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}
// Exact float comparison: the smallest change in the safe area counts as a change.
bool SameRect(const Platform::Rect& a, const Platform::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
Platform::Vector2 ScreenSize() {
    return {static_cast<float>(Platform::Screen::width()), static_cast<float>(Platform::Screen::height())};
}
}  // namespace

void UICanvas::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_safeAreaTransform", _safeAreaTransform);
}

Platform::Rect UICanvas::ScreenSafeArea() {
    Platform::Rect r{0, 0, 0, 0};
    Platform::Screen::SafeArea(r.x, r.y, r.width, r.height);
    return r;
}

// Drops handles whose canvas is gone, then returns a snapshot in registration order. The front
// entry is therefore the oldest surviving canvas, on which Update and CanvasSize rely.
std::vector<UICanvas*> UICanvas::Live() {
    std::erase_if(_registry, [](const auto& h) { return !h.Get(); });
    std::vector<UICanvas*> out;
    for (const auto& h : _registry) out.push_back(h.Get());
    return out;
}

int UICanvas::RegisteredCount() {
    return static_cast<int>(Live().size());
}

// An unmanaged canvas never enters the registry and its cached handles stay empty. Its Start still
// runs, and ApplySafeArea then measures against the screen size.
void UICanvas::Awake() {
    // Canvases made before the UI root exists stay unmanaged.
    if (!UIManager::IsInstanceValid()) return;
    const auto live = Live();
    if (std::find(live.begin(), live.end(), this) == live.end()) _registry.emplace_back(this);
    _canvas = GetComponent<Platform::UI::Canvas>();
    _canvasScaler = GetComponent<Platform::UI::CanvasScaler>();
    _rectTransform = dynamic_cast<Platform::UI::RectTransform*>(transform());
    if (auto* s = _canvasScaler.Get()) _wantedReferenceResolution = s->referenceResolution;
    _wantedCanvasCamera = UIManager::Instance()->UICamera.Get();
    UpdateReferenceResolution();
    UpdateCanvasCamera();
    // The baseline is taken once, by the first canvas to get here, so Update has real values to
    // compare with and does not report a change at startup.
    if (!_screenVariablesInitialised) {
        _screenVariablesInitialised = true;
        _lastOrientation = Platform::Screen::orientation();
        _lastResolution = ScreenSize();
        _lastSafeArea = ScreenSafeArea();
    }
}

void UICanvas::Start() {
    _lastSafeArea = ScreenSafeArea();
    ApplySafeArea();
}

void UICanvas::Update() {
    const auto live = Live();
    // One watcher is enough because the state is static; with several, the work would be repeated
    // per canvas. When the front canvas goes, the next in the registry takes over.
    if (live.empty() || live.front() != this) return;
    if (Platform::Screen::IsMobilePlatform()) {
        // Orientation goes first because ApplySafeArea, reached through SafeAreaChanged, reads the
        // _isLandscape that OrientationChanged sets.
        if (Platform::Screen::orientation() != _lastOrientation) OrientationChanged();
        if (!SameRect(ScreenSafeArea(), _lastSafeArea)) SafeAreaChanged();
    } else {
        const Platform::Vector2 now = ScreenSize();
        // A drift of one pixel is ignored: 1920 to 1921 does nothing, 1920 to 1922 raises the
        // event.
        if (std::abs(now.x - _lastResolution.x) > 1 || std::abs(now.y - _lastResolution.y) > 1)
            ResolutionChanged();
    }
    UpdateCanvasCamera();
}

void UICanvas::OnDestroy() {
    std::erase_if(_registry, [this](const auto& h) { return !h.Get() || h.Get() == this; });
}

void UICanvas::UpdateReferenceResolution() {
    auto* s = _canvasScaler.Get();
    // The threshold is on the squared distance, so differences under about 0.00001 units leave the
    // scaler untouched.
    if (s && SqrDistance(s->referenceResolution, _wantedReferenceResolution) >= 1e-10f)
        s->referenceResolution = _wantedReferenceResolution;
}

void UICanvas::UpdateCanvasCamera() {
    auto* c = _canvas.Get();
    // Only an empty camera slot is filled; a canvas that already has a camera keeps it.
    if (c && !c->worldCamera.Get() && _wantedCanvasCamera.Get()) c->worldCamera = _wantedCanvasCamera.Get();
}

// Turns the safe area from pixels into anchor fractions of the canvas. On a 1000 x 2000 portrait
// canvas, a safe area at y 100 with height 1800 gives vertical anchors 0.05 and 0.95. In landscape
// the vertical anchors are 0 and 1, so only the sides are inset.
void UICanvas::ApplySafeArea() {
    auto* area = _safeAreaTransform.Get();
    if (!area) return;
    const Platform::Rect s = ScreenSafeArea();
    Platform::Vector2 p = ScreenSize();
    if (auto* rt = _rectTransform.Get()) {
        const Platform::Rect r = rt->rect();
        const float scale = _canvas.Get() ? _canvas.Get()->scaleFactor() : 1.0f;
        // The rect is in canvas units, so the scale factor brings it to the pixels the safe area
        // uses. An empty rect leaves the screen size in place.
        if (r.width > 0 && r.height > 0) p = {r.width * scale, r.height * scale};
    }
    if (p.x <= 0 || p.y <= 0) return;
    area->SetAnchorMin({s.x / p.x, _isLandscape ? 0 : s.y / p.y});
    area->SetAnchorMax({(s.x + s.width) / p.x, _isLandscape ? 1 : (s.y + s.height) / p.y});
}

void UICanvas::OrientationChanged() {
    _lastOrientation = Platform::Screen::orientation();
    _lastResolution = ScreenSize();
    _isLandscape = _lastOrientation == Platform::ScreenOrientation::LandscapeLeft ||
                   _lastOrientation == Platform::ScreenOrientation::LandscapeRight;
    // Invoked last, so listeners already read the new IsLandscape value.
    onOrientationChange.Invoke();
}

void UICanvas::SafeAreaChanged() {
    const Platform::Rect s = ScreenSafeArea();
    if (SameRect(s, _lastSafeArea)) return;
    // Stored before the canvases are refitted, so the next poll sees no difference and the work is
    // done once per change.
    _lastSafeArea = s;
    for (auto* c : Live()) c->ApplySafeArea();
}

void UICanvas::ResolutionChanged() {
    const Platform::Vector2 now = ScreenSize();
    if (std::abs(now.x - _lastResolution.x) < 1 && std::abs(now.y - _lastResolution.y) < 1) return;
    _lastResolution = now;
    _isLandscape = now.y < now.x;
    onResolutionChange.Invoke();
}

void UICanvas::SetAllCanvasCamera(Platform::Camera* camera) {
    if (camera == _wantedCanvasCamera.Get()) return;
    _wantedCanvasCamera = camera;
    for (auto* c : Live()) c->UpdateCanvasCamera();
}

void UICanvas::SetAllReferenceResolutions(Platform::Vector2 resolution) {
    if (SqrDistance(resolution, _wantedReferenceResolution) < 1e-10f) return;
    _wantedReferenceResolution = resolution;
    for (auto* c : Live()) c->UpdateReferenceResolution();
}

Platform::Vector2 UICanvas::CanvasSize() {
    const auto live = Live();
    if (live.empty() || !live.front()->_rectTransform.Get()) return {0, 0};
    return live.front()->_rectTransform.Get()->rect().size();
}

Platform::Vector2 UICanvas::SafeAreaSize() {
    // Takes the first registered canvas that has a safe-area rectangle, which need not be the
    // front one.
    for (auto* c : Live())
        if (auto* a = c->_safeAreaTransform.Get()) return a->rect().size();
    return CanvasSize();
}

// These statics outlive the canvases, so without this one test's registry, listeners and screen
// baseline would leak into the next.
void UICanvas::ResetForTests() {
    _registry.clear();
    _isLandscape = false;
    _screenVariablesInitialised = false;
    _lastOrientation = Platform::ScreenOrientation::AutoRotation;
    _lastResolution = {0, 0};
    _lastSafeArea = {0, 0, 0, 0};
    _wantedReferenceResolution = {0, 0};
    _wantedCanvasCamera.Reset();
    onOrientationChange.RemoveAllListeners();
    onResolutionChange.RemoveAllListeners();
}

}  // namespace Dask::UI
