#pragma once
// The headless renderer: no window; frames are drawn off-screen (SceneRenderer, EGL). By default
// it draws nothing while the game runs (a
// headless run pays nothing for pictures) and draws the current world when a frame is asked for;
// SetDrawEveryFrame makes it draw each frame like a window would.
#include "platform/render/IRenderer.h"
#include "platform/render/SceneRenderer.h"

namespace Platform {

class NullRenderer : public IRenderer {
public:
    // The frame is the logical screen times scale; the logical size becomes the Screen's.
    explicit NullRenderer(int logicalWidth = kLogicalWidth, int logicalHeight = kLogicalHeight,
                          float scale = 1.0f);

    void SetDrawEveryFrame(bool every) { _drawEveryFrame = every; }
    // Multisampled frames (see SceneRenderer::SetSamples); the next frame is drawn anew.
    void SetSamples(int samples) {
        _scene.SetSamples(samples);
        _stale = true;
    }
    int framesDrawn() const { return _framesDrawn; }

    void Render() override;
    bool IsWindowed() const override { return false; }
    const Image& LastFrame() override;
    FrameStats lastStats() const override { return _stats; }

private:
    void DrawNow();
    SceneRenderer _scene;
    Image _frame;
    FrameStats _stats;
    bool _drawEveryFrame = false;
    bool _stale = true;
    int _framesDrawn = 0;
};

}  // namespace Platform
