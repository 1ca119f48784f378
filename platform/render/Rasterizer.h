#pragma once
// Software triangle rasteriser into an RGBA Image with a depth buffer. Triangles come in clip
// space (x, y in -w..w, depth z in 0..w, w > 0 in front of the camera); they are clipped to the
// near and far planes and to a guard band around the screen, so nothing behind the camera or far
// outside the picture is ever walked. Depth is tested per pixel (nearer wins); see-through
// triangles blend over what is there and leave the depth alone.
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"
#include "platform/render/Image.h"

namespace Platform {

struct ClipVertex {
    Vector4 position;  // clip space
    Vector2 uv;
};

enum class DepthMode {
    TestAndWrite,  // solid shapes
    TestOnly,      // see-through shapes, particles
    None,          // the UI, drawn in submission order on top
};

class Rasterizer {
public:
    // Draws into target; the depth buffer is sized to it. The target must outlive the calls.
    void Bind(Image& target);
    Image* target() const { return _target; }

    void Clear(Color32 color);
    void ClearDepth();

    // A triangle in one colour (alpha below 255 blends).
    void DrawTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, Color32 color,
                      DepthMode depth);
    // A textured triangle: the texture's pixel at the interpolated uv (0..1, v up), times tint.
    void DrawTexturedTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c,
                              const Image& texture, Color32 tint, DepthMode depth);

    // Limits drawing to a pixel rectangle of the target (top-left origin); Reset restores the whole.
    void SetClipRect(int x, int y, int width, int height);
    void ResetClipRect();

    // Pixels written since Bind (tests and benchmarks).
    long long pixelsWritten() const { return _pixelsWritten; }

private:
    struct ScreenVertex {
        float x, y, z, invW, uOverW, vOverW;
    };
    void DrawClipped(const ClipVertex* in, Color32 color, const Image* texture, DepthMode depth);
    void Fill(const ScreenVertex& v0, const ScreenVertex& v1, const ScreenVertex& v2, Color32 color,
              const Image* texture, DepthMode depth);

    Image* _target = nullptr;
    std::vector<float> _depth;
    int _clipX0 = 0, _clipY0 = 0, _clipX1 = 0, _clipY1 = 0;  // [x0, x1) x [y0, y1)
    long long _pixelsWritten = 0;
};

}  // namespace Platform
