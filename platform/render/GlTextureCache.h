#pragma once
// The GPU copies of the pictures the renderer is handed (UI images, text pictures, sprites). Small
// pictures share one atlas texture, so the UI draws in a handful of calls; big ones get a texture
// of their own. A picture is uploaded once and reused while it lives: entries are keyed by the
// picture and hold a weak reference, so a freed picture's slot is never mistaken for a new one.
// When the atlas is full it is emptied (after the owner flushes what it has batched) and refilled
// by the pictures still in use.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/GlApi.h"
#include "platform/render/Image.h"

namespace Platform {

// Where a picture sits in a texture: its top-left texel (s0, t0) and extent. A picture's uv (v up)
// maps to s = s0 + u * sw, t = t0 + (1 - v) * th.
struct GlTextureRef {
    GLuint texture = 0;
    float s0 = 0, t0 = 0, sw = 0, th = 0;
    bool opaque = false;  // every texel of the picture is fully opaque
    float S(float u) const { return s0 + u * sw; }
    float T(float v) const { return t0 + (1.0f - v) * th; }
};

class GlTextureCache {
public:
    static constexpr int kAtlasSide = 2048;
    static constexpr int kMaxAtlasPicture = 512;  // larger sides get a texture of their own

    // beforeReset runs when the atlas must be emptied: the owner draws what it has batched.
    explicit GlTextureCache(std::function<void()> beforeReset);
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The picture's place; a solid white texel for none (fills share the atlas with pictures).
    GlTextureRef Get(const std::shared_ptr<const Image>& picture);
    GlTextureRef White() const { return _white; }
    // Drops entries of pictures freed since; call once a frame.
    void EndFrame();
    int atlasResets() const { return _resets; }

private:
    struct Entry {
        std::weak_ptr<const Image> picture;
        GlTextureRef ref;
        bool own = false;
    };
    bool PlaceInAtlas(const Image& picture, GlTextureRef& ref);
    void ResetAtlas();
    GlTextureRef UploadOwn(const Image& picture);

    std::function<void()> _beforeReset;
    GLuint _atlas = 0;
    struct Shelf {
        int y, height, x;
    };
    std::vector<Shelf> _shelves;
    int _nextShelfY = 0;
    GlTextureRef _white;
    std::unordered_map<const Image*, Entry> _entries;
    std::vector<uint8_t> _scratch;
    int _frames = 0;
    int _resets = 0;
};

}  // namespace Platform
