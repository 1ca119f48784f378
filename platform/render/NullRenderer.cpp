/*
 * Draws the world off-screen into one image it owns, either at each Render call or only on demand.
 * In the on-demand mode Render merely marks the frame stale, and LastFrame draws when the picture
 * is next asked for, so repeated requests between two Render calls share one drawing. Both paths
 * meet in DrawNow, which refreshes the frame, its statistics and the count together.
 */
#include "platform/render/NullRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/SystemInfo.h"

namespace Platform {

NullRenderer::NullRenderer(int logicalWidth, int logicalHeight, float scale) {
    logicalWidth = std::clamp(logicalWidth, 1, Image::kMaxSide);
    logicalHeight = std::clamp(logicalHeight, 1, Image::kMaxSide);
    scale = std::clamp(scale, 0.05f, 4.0f);
    Screen::SetResolution(logicalWidth, logicalHeight, false);
    // Screen keeps the logical size and only the image is scaled: 1280x720 at 0.5 gives 640x360.
    // The second clamp keeps at least one pixel a side.
    const int w = std::clamp(static_cast<int>(std::lround(logicalWidth * scale)), 1, Image::kMaxSide);
    const int h = std::clamp(static_cast<int>(std::lround(logicalHeight * scale)), 1, Image::kMaxSide);
    _frame = Image(w, h, {0, 0, 0, 255});
}

void NullRenderer::DrawNow() {
    _stats = _scene.Draw(_frame);
    _stale = false;
    ++_framesDrawn;
}

void NullRenderer::Render() {
    if (_drawEveryFrame)
        DrawNow();
    else
        _stale = true;
}

const Image& NullRenderer::LastFrame() {
    if (_stale) {
        DrawNow();
        // What a screenshot's frame cost, for comparing looks against the frame budget.
        Debug::Log("[Render] Frame of " + std::to_string(_frame.Width()) + "x" +
                   std::to_string(_frame.Height()) + ": " + std::to_string(_stats.drawCalls) +
                   " draw calls (" + std::to_string(_stats.shadowDrawCalls) + " of the shadows), " +
                   std::to_string(_stats.triangles) + " triangles, " + std::to_string(_stats.shapes) +
                   " shapes, " + std::to_string(_stats.uiQuads) + " UI quads");
    }
    return _frame;
}

}  // namespace Platform
