#pragma once
// What the UI hands the renderer each frame: quads in logical screen pixels (origin bottom-left,
// y up), in drawing order, each a solid colour or a picture (text arrives as a picture the UI
// rendered with TextLayout), optionally clipped to a screen rectangle (masks, scroll views) and,
// for a mask the rectangle cannot describe (a turned one), to its shape through the stencil buffer.
// The UI toolkit implements IUiDrawSource; the renderer asks every registered source, by order,
// to append its quads after the world is drawn.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/render/Image.h"

namespace Platform {

struct UiQuad {
    // Corners: bottom-left, top-left, top-right, bottom-right (a rotated or skewed rectangle is fine).
    std::array<Vector2, 4> corners;
    Color color = Color::white();        // the tint of a picture, or the fill
    std::shared_ptr<const Image> image;  // none: a solid fill
    Rect uv{0, 0, 1, 1};                 // the part of the picture shown (v up)
    // Per-corner texture coordinates instead of uv (fans of a radial fill, rounded corners). A
    // triangle is a quad whose last two corners coincide.
    std::optional<std::array<Vector2, 4>> cornerUv;
    std::optional<Rect> clip;  // screen rectangle outside which nothing shows
    // A clipping shape the rectangle cannot describe (a rotated mask): 1-based into the list's
    // masks, 0 for none. The quad shows only inside it (and inside its parents).
    int mask = 0;
};

// A quad in screen pixels that clips what is drawn with it, inside its parent mask (0: none).
// A shaped mask (a rounded rectangle, a picture's outline) clips to the opaque pixels of its
// shape quads instead: shapeCount quads from shapeBegin of the list's maskQuads().
struct UiMask {
    std::array<Vector2, 4> corners;
    int parent = 0;
    int shapeBegin = 0, shapeCount = 0;
};

class UiDrawList {
public:
    void AddRect(const Rect& screenRect, Color color, std::optional<Rect> clip = std::nullopt);
    void AddImage(const Rect& screenRect, std::shared_ptr<const Image> image, Color tint = Color::white(),
                  std::optional<Rect> clip = std::nullopt);
    void AddQuad(UiQuad quad);
    // Returns the mask's number for UiQuad::mask.
    int AddMask(const std::array<Vector2, 4>& corners, int parent);
    // A shaped mask from the quads [firstQuad, endQuad) of this list (its graphic as drawn);
    // corners bound it. Returns its number.
    int AddShapedMask(const std::array<Vector2, 4>& corners, int parent, size_t firstQuad, size_t endQuad);
    // Drops the quads from this index on (a mask's graphic that shapes but does not show).
    void TruncateQuads(size_t size) {
        if (size < _quads.size()) _quads.resize(size);
    }
    const std::vector<UiMask>& masks() const { return _masks; }
    const std::vector<UiQuad>& maskQuads() const { return _maskQuads; }
    void Clear() {
        _quads.clear();
        _masks.clear();
        _maskQuads.clear();
    }
    const std::vector<UiQuad>& quads() const { return _quads; }
    bool empty() const { return _quads.empty(); }

    // Frame pixels per logical pixel: sources render text at this density so it stays sharp.
    float pixelScale() const { return _pixelScale; }
    void SetPixelScale(float scale) { _pixelScale = scale > 0 ? scale : 1.0f; }

private:
    std::vector<UiQuad> _quads;
    std::vector<UiMask> _masks;
    std::vector<UiQuad> _maskQuads;
    float _pixelScale = 1.0f;
};

class IUiDrawSource {
public:
    virtual ~IUiDrawSource() = default;
    // Appends this source's quads for the current frame.
    virtual void CollectUi(UiDrawList& list) = 0;
    // Lower orders draw first (underneath).
    virtual int UiSortOrder() const { return 0; }
};

// The sources the renderer draws. A source removes itself before it is destroyed.
class UiDrawSources {
public:
    static void Add(IUiDrawSource* source);
    static void Remove(IUiDrawSource* source);
    // By sort order; ties keep the order they were added in.
    static std::vector<IUiDrawSource*> Ordered();
    // The same into a list the caller keeps (no allocation once it is big enough).
    static void Ordered(std::vector<IUiDrawSource*>& out);
    static void Clear();
};

}  // namespace Platform
