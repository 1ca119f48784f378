#pragma once
// The root of a UI: its rectangle covers the screen (overlay, or in front of a camera) or stands in
// the world. Canvases draw and take pointer hits in sorting order; a nested canvas shares its
// root's order unless it overrides sorting.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Camera.h"

namespace Platform::UI {

class CanvasCache;
class RectTransform;

enum class RenderMode : int { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Platform::Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    Platform::Handle<Camera> worldCamera;
    float planeDistance = 100.0f;
    // Recorded for authoring; canvases draw by sortingOrder alone.
    std::string sortingLayerName = "Default";

    RectTransform* rectTransform() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The order used for drawing and hits: this canvas's own when it is a root or overrides sorting.
    int renderOrder() const;
    // Pixels per canvas unit (from a CanvasScaler when there is one).
    float scaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float f) { _scaleFactor = f > 0 ? f : 1.0f; }
    // The camera that projects this canvas to the screen; none for an overlay.
    Camera* eventCamera() const;

    // Sizes the root rectangle to the screen and runs the layout below it.
    void UpdateCanvas();
    // Every enabled root canvas, now (before reading sizes right after a change).
    static void ForceUpdateCanvases();
    // Enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& ActiveCanvases();

    // What layout and hit tests saw of this canvas's tree at their last look.
    CanvasCache& cache();

    Canvas();
    ~Canvas() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void VisitFields(FieldVisitor& v) override;

private:
    float _scaleFactor = 1.0f;
    std::unique_ptr<CanvasCache> _cache;
};

}  // namespace Platform::UI
