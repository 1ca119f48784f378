/*
 * Turns pictures into GL textures: small ones are packed on shelves in one shared atlas, larger
 * ones get a texture of their own. Get finds a picture by its address and uploads it on first
 * sight. When the atlas is full, the callback given at construction runs, then the whole atlas is
 * emptied, so references into it handed out earlier no longer hold. EndFrame drops the entries of
 * pictures that have died.
 */
#include "platform/render/GlTextureCache.h"

#include <algorithm>
#include <cstring>

namespace Platform {

namespace {
bool EveryTexelOpaque(const Image& picture) {
    const uint8_t* p = picture.Data();
    const size_t n = static_cast<size_t>(picture.Width()) * picture.Height();
    for (size_t i = 0; i < n; ++i)
        if (p[i * 4 + 3] != 255) return false;
    return true;
}

GLuint MakeTexture(int w, int h, const void* pixels) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return t;
}
}  // namespace

GlTextureCache::GlTextureCache(std::function<void()> beforeReset) : _beforeReset(std::move(beforeReset)) {
    _atlas = MakeTexture(kAtlasSide, kAtlasSide, nullptr);
    ResetAtlas();
    // ResetAtlas counts itself, and the first filling is not to count as a reset.
    _resets = 0;
}

GlTextureCache::~GlTextureCache() {
    // Atlas entries share one texture, which is deleted once after the loop.
    for (auto& [key, e] : _entries)
        if (e.own) glDeleteTextures(1, &e.ref.texture);
    glDeleteTextures(1, &_atlas);
}

void GlTextureCache::ResetAtlas() {
    std::erase_if(_entries, [](const auto& kv) { return !kv.second.own; });
    _shelves.clear();
    _nextShelfY = 0;
    ++_resets;
    // The white block for solid fills sits first, sampled at its centre texel.
    static const Image white(3, 3, {255, 255, 255, 255});
    GlTextureRef ref;
    PlaceInAtlas(white, ref);
    // Solid fills carry texture coordinates below zero: the shaders skip the texture for them
    // (a software rasteriser pays for every sample), and the white block stays for any other use.
    _white = {_atlas, -1.0f, -1.0f, 0.0f, 0.0f, true};
}

bool GlTextureCache::PlaceInAtlas(const Image& picture, GlTextureRef& ref) {
    // One texel of border copied from the edge, so filtering at a picture's rim never reads its neighbour.
    const int w = picture.Width() + 2, h = picture.Height() + 2;
    Shelf* shelf = nullptr;
    // Takes the first shelf with room that is neither too low nor wastefully tall: for h = 20 that
    // is a height of 20 to 34.
    for (Shelf& s : _shelves)
        if (s.height >= h && s.height <= h + h / 2 + 4 && s.x + w <= kAtlasSide) {
            shelf = &s;
            break;
        }
    if (!shelf) {
        // Width is not tested here: a picture of kMaxAtlasPicture plus its border has to fit in
        // kAtlasSide.
        if (_nextShelfY + h > kAtlasSide) return false;
        _shelves.push_back({_nextShelfY, h, 0});
        _nextShelfY += h;
        shelf = &_shelves.back();
    }
    const int x = shelf->x, y = shelf->y;
    shelf->x += w;
    _scratch.resize(static_cast<size_t>(w) * h * 4);
    const uint8_t* src = picture.Data();
    for (int row = 0; row < h; ++row) {
        // For a picture 3 high the five rows read source rows 0, 0, 1, 2, 2.
        const int sy = std::clamp(row - 1, 0, picture.Height() - 1);
        uint8_t* dst = _scratch.data() + static_cast<size_t>(row) * w * 4;
        std::memcpy(dst + 4, src + static_cast<size_t>(sy) * picture.Width() * 4,
                    static_cast<size_t>(picture.Width()) * 4);
        std::memcpy(dst, dst + 4, 4);
        std::memcpy(dst + (w - 1) * 4, dst + (w - 2) * 4, 4);
    }
    glBindTexture(GL_TEXTURE_2D, _atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, _scratch.data());
    const float k = 1.0f / kAtlasSide;
    // Steps past the border, so the reference covers the picture alone.
    ref = {_atlas, (x + 1) * k, (y + 1) * k, picture.Width() * k, picture.Height() * k};
    return true;
}

GlTextureRef GlTextureCache::UploadOwn(const Image& picture) {
    return {MakeTexture(picture.Width(), picture.Height(), picture.Data()), 0, 0, 1, 1};
}

GlTextureRef GlTextureCache::Get(const std::shared_ptr<const Image>& picture) {
    if (!picture || picture->Empty()) return _white;
    const Image* key = picture.get();
    if (auto it = _entries.find(key); it != _entries.end()) {
        if (it->second.picture.lock() == picture) return it->second.ref;
        // The address was freed and reused by another picture.
        if (it->second.own) glDeleteTextures(1, &it->second.ref.texture);
        _entries.erase(it);
    }
    Entry e;
    e.picture = picture;
    if (picture->Width() > kMaxAtlasPicture || picture->Height() > kMaxAtlasPicture) {
        e.own = true;
        e.ref = UploadOwn(*picture);
    } else if (!PlaceInAtlas(*picture, e.ref)) {
        // Must come before the reset: anything still waiting to be drawn with old coordinates
        // would otherwise show whatever is placed there next.
        if (_beforeReset) _beforeReset();
        ResetAtlas();
        PlaceInAtlas(*picture, e.ref);
    }
    // Set last, since placing or uploading overwrites the whole reference.
    e.ref.opaque = EveryTexelOpaque(*picture);
    return _entries.emplace(key, std::move(e)).first->second.ref;
}

void GlTextureCache::EndFrame() {
    // Sweeps on each 120th call. A dead picture in the atlas loses only its entry; its space comes
    // back at the next reset.
    if (++_frames % 120 != 0) return;
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.picture.expired()) {
            if (it->second.own) glDeleteTextures(1, &it->second.ref.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Platform
