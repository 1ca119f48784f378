#pragma once
// The window: an SDL2 window with an OpenGL 3.3 core context. Each frame GlRenderer draws the
// logical portrait screen into an off-screen target at the window's own pixel density (sharp on
// HiDPI), which is then shown letterboxed in the window; screenshots read that target back, so
// they are the same pixels a headless run would draw. The window opens fitting the display's
// usable area and is resizable. Each frame it
// turns window events into the engine's input (mouse and touch become touches, Escape is the back key), focus
// and pause notices, and a close request, which ends the frame loop the normal way (quit hooks run, so the
// game saves).
#include <memory>
#include <string>

#include "platform/engine/Vector.h"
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
    // None when no window can be opened (no display; logged). When the window opened but OpenGL
    // could not draw in it (no 3.3 core context, a shader that does not build), glError names
    // what is missing: that is a fault to report, not a reason to run headless.
    static std::unique_ptr<SdlRenderer> Create(const WindowOptions& options, std::string* glError = nullptr);
    // Pixels per logical pixel of a frame shown in a drawable of this size, clamped to 1..3: the
    // density SVG icons are rasterised at.
    static float IconDensity(int drawableWidth, int drawableHeight);
    // The window size that fits a usable display area of this size, keeping the asked shape.
    static void FitToArea(int& width, int& height, int areaWidth, int areaHeight);
    ~SdlRenderer() override;

    void BeginFrame() override;
    void Render() override;
    void EndFrame() override;
    bool CloseRequested() override { return _closeRequested; }
    bool IsWindowed() const override { return true; }
    const Image& LastFrame() override;
    FrameStats lastStats() const override { return _stats; }

private:
    SdlRenderer();
    struct Impl;
    std::unique_ptr<Impl> _impl;
    Image _frame;
    bool _frameRead = false;
    FrameStats _stats;
    bool _closeRequested = false;
};

}  // namespace Platform
