#pragma once
// Draws the loaded world into an RGBA frame: every enabled camera by depth (clearing as it
// asks), under it the solid shapes with a depth buffer, then the see-through ones (shapes with
// alpha, sprites, particles) by sorting order and far to near, then the UI sources on top.
// Shapes are flat-shaded from the scene's light. The frame may be larger than the logical
// screen (HiDPI): the UI's logical pixels are scaled to it.
#include "platform/engine/Color.h"
#include "platform/render/Image.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/UiDrawList.h"

namespace Platform {

struct FrameStats {
    int cameras = 0;
    int shapes = 0;
    int triangles = 0;  // submitted after facing culls
    int uiQuads = 0;
};

class SceneRenderer {
public:
    // What an empty world (no camera) shows.
    static constexpr Color32 kNoCameraColor{0, 0, 0, 255};

    // Draws one frame into target (which keeps its size).
    FrameStats Draw(Image& target);

private:
    void DrawUi(Image& target, FrameStats& stats);
    Rasterizer _raster;
    UiDrawList _ui;
};

}  // namespace Platform
