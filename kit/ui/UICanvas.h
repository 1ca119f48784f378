#pragma once
// Every framework canvas (a popup's, a view's, a UI layer's) carries one. Together they share one
// reference resolution and one UI camera, fit each canvas's safe-area rectangle to the screen's
// safe area, and watch the screen: the first registered canvas announces orientation and
// resolution changes.
#include <functional>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Rect.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/Vector.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace Dask::UI {

// A parameterless event; handlers may add or remove handlers while it runs.
class UICanvasEvent {
public:
    int AddListener(std::function<void()> f) {
        _listeners.emplace_back(++_next, std::move(f));
        return _next;
    }
    void RemoveListener(int id) {
        std::erase_if(_listeners, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    void Invoke() const {
        const auto copy = _listeners;
        for (const auto& l : copy)
            if (l.second) l.second();
    }

private:
    std::vector<std::pair<int, std::function<void()>>> _listeners;
    int _next = 0;
};

class UICanvas : public Platform::MonoBehaviour {
public:
    static inline UICanvasEvent onOrientationChange;
    static inline UICanvasEvent onResolutionChange;

    static bool IsLandscape() { return _isLandscape; }
    static void SetIsLandscape(bool v) { _isLandscape = v; }

    static void SetAllCanvasCamera(Platform::Camera* camera);
    static void SetAllReferenceResolutions(Platform::Vector2 resolution);
    // Measured on the first registered canvas; (0, 0) while none is registered.
    static Platform::Vector2 CanvasSize();
    static Platform::Vector2 SafeAreaSize();
    static Platform::Vector2 GetReferenceResolution() { return _wantedReferenceResolution; }
    static void OrientationChanged();
    static void ResolutionChanged();
    static void SafeAreaChanged();
    static int RegisteredCount();

    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ApplySafeArea();
    void UpdateCanvasCamera();
    void UpdateReferenceResolution();

    Platform::UI::RectTransform* SafeAreaTransform() const { return _safeAreaTransform.Get(); }
    void SetSafeAreaTransform(Platform::UI::RectTransform* rt) { _safeAreaTransform = rt; }

    static void ResetForTests();

private:
    static Platform::Rect ScreenSafeArea();
    static std::vector<UICanvas*> Live();

    static inline bool _isLandscape = false;
    static inline std::vector<Platform::Handle<UICanvas>> _registry;
    static inline bool _screenVariablesInitialised = false;
    static inline Platform::ScreenOrientation _lastOrientation = Platform::ScreenOrientation::AutoRotation;
    static inline Platform::Vector2 _lastResolution{0, 0};
    static inline Platform::Rect _lastSafeArea{0, 0, 0, 0};
    static inline Platform::Vector2 _wantedReferenceResolution{0, 0};
    static inline Platform::Handle<Platform::Camera> _wantedCanvasCamera;

    Platform::Handle<Platform::UI::Canvas> _canvas;
    Platform::Handle<Platform::UI::CanvasScaler> _canvasScaler;
    Platform::Handle<Platform::UI::RectTransform> _rectTransform;
    Platform::Handle<Platform::UI::RectTransform> _safeAreaTransform;
};

}  // namespace Dask::UI
