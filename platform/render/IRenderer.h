#pragma once
// The renderer behind the frame loop: NullRenderer (headless, drawn off-screen on demand) or
// SdlRenderer (a window). Both draw the same frame with GlRenderer, so a headless screenshot
// shows what the window would. Install one with Application::SetBackend.
#include <filesystem>

#include "platform/engine/Application.h"
#include "platform/render/FrameStats.h"
#include "platform/render/Image.h"

namespace Platform {

class IRenderer : public FrameBackend {
public:
    // The game's screen in logical pixels: portrait 540 x 960.
    static constexpr int kLogicalWidth = 540;
    static constexpr int kLogicalHeight = 960;

    virtual bool IsWindowed() const = 0;
    // The last frame drawn; one is drawn now when the world changed since (or none was drawn).
    virtual const Image& LastFrame() = 0;
    virtual FrameStats lastStats() const = 0;
    // Writes LastFrame as a PNG (atomically); false on failure (logged).
    bool SaveScreenshot(const std::filesystem::path& path);

    // The installed backend when it is a renderer, else none.
    static IRenderer* Current();
};

}  // namespace Platform
