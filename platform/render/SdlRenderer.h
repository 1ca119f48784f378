#pragma once
// The window: an SDL2 window showing the software-drawn frame, scaled to fit with the logical
// portrait screen letterboxed in it; resizable and HiDPI-aware (the frame is drawn at the
// window's pixel density, capped so that a busy frame keeps near 60 fps: DrawScaleGovernor). Each frame it
// turns window events into the engine's input (mouse and touch become touches, Escape is the back key), focus
// and pause notices, and a close request, which ends the frame loop the normal way (quit hooks run, so the
// game saves).
#include <memory>
#include <string>

#include "platform/engine/Vector.h"
#include "platform/render/DrawScaleGovernor.h"
#include "platform/render/IRenderer.h"

namespace Platform {

struct WindowOptions {
    int width = IRenderer::kLogicalWidth;  // window size in screen points
    int height = IRenderer::kLogicalHeight;
    bool fullscreen = false;
    std::string title = "Moorvale";
};

// Where the logical screen sits in a window: letterboxed, centred, uniformly scaled.
struct Letterbox {
    float x = 0, y = 0, scale = 1;  // window-point offset of the screen's top-left, points per logical pixel
    static Letterbox Fit(int windowWidth, int windowHeight, int logicalWidth, int logicalHeight);
    // A window point (top-left origin) to logical screen pixels (bottom-left origin).
    Vector2 ToScreen(float windowX, float windowY, int logicalHeight) const;
};

class SdlRenderer : public IRenderer {
public:
    // None when no window can be opened (no display; logged).
    static std::unique_ptr<SdlRenderer> Create(const WindowOptions& options);
    ~SdlRenderer() override;

    void BeginFrame() override;
    void Render() override;
    void EndFrame() override;
    bool CloseRequested() override { return _closeRequested; }
    bool IsWindowed() const override { return true; }
    const Image& LastFrame() override { return _frame; }
    FrameStats lastStats() const override { return _stats; }

private:
    SdlRenderer();
    struct Impl;
    std::unique_ptr<Impl> _impl;
    SceneRenderer _scene;
    DrawScaleGovernor _governor;
    Image _frame;
    FrameStats _stats;
    bool _closeRequested = false;
};

}  // namespace Platform
