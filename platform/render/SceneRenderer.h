#pragma once
// Draws the loaded world into an RGBA picture through the process's off-screen OpenGL context
// (OffscreenContext): the headless renderer's frames, screenshots, tests and benchmarks. The
// drawing itself is GlRenderer's, the same as the window's, so a headless screenshot shows what
// the window would.
#include <memory>

#include "platform/engine/Color.h"
#include "platform/render/FrameStats.h"
#include "platform/render/Image.h"

namespace Platform {

class GlRenderer;
class GlFramebuffer;

class SceneRenderer {
public:
    // What an empty world (no camera) shows.
    static constexpr Color32 kNoCameraColor{0, 0, 0, 255};

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws one frame into target (which keeps its size). Without GL the target is left black and
    // nothing is counted (the reason is logged once).
    FrameStats Draw(Image& target);
    // Draws a frame of this size off-screen without reading it back (benchmarks).
    FrameStats Render(int width, int height);
    // Waits until the GPU has finished what was asked of it.
    void Finish();
    // Samples per pixel of the frame (1: none; 4 smooths the edges of screenshots). Headless
    // runs and tests keep 1: exact pixels, and a quarter of the work on a software rasteriser.
    void SetSamples(int samples) { _samples = samples; }
    int samples() const { return _samples; }
    // Whether the light casts shadows (on by default; off to weigh what they cost).
    void SetShadows(bool on);
    // Whether an off-screen GL context and the renderer can be made on this machine.
    static bool Available();

private:
    bool Ready();
    std::unique_ptr<GlRenderer> _gl;
    std::unique_ptr<GlFramebuffer> _target;
    bool _failed = false;
    int _samples = 1;
    bool _shadows = true;
};

}  // namespace Platform
