/*
 * Opens a face with SDL_ttf and answers for its metrics, glyph pictures, text widths and rendered
 * lines. Open starts the library on demand and gives the face to Impl, which also holds the
 * caches. Measure decodes a text code point by code point and adds up kerning and advances from
 * GlyphOf, filling the glyph cache on the way. Render skips those caches and lets the library draw
 * the whole line. The const methods write to the caches without a lock.
 */
#include "platform/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <unordered_map>

#include "platform/engine/Log.h"

namespace Platform {

namespace {
bool EnsureTtf() {
    // Runs once per process: a failed start is logged once and remembered, not tried again.
    static const bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Debug::LogError(std::string("[Font] The font library did not start: ") + TTF_GetError());
        return false;
    }();
    return ok;
}
}  // namespace

struct Font::Impl {
    // UI texts repeat frame after frame and the shaper is slow, so sizes are remembered; the
    // cache is simply dropped when full.
    static constexpr size_t kMaxCached = 4096;
    // Together with equal_to<> this lets find take a string_view, so a cache hit builds no
    // std::string.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, TextSize, Hash, std::equal_to<>> sizes;
    // Entries are not removed while the font lives, which keeps the references given out by
    // GlyphOf valid.
    std::unordered_map<uint32_t, Glyph> glyphs;
    bool kerning = false;
    TTF_Font* font = nullptr;
    // Closes the face only; the library stays up for other fonts.
    ~Impl() {
        if (font) TTF_CloseFont(font);
    }
};

std::unique_ptr<Font> Font::Open(const std::filesystem::path& file, int pixelSize, bool syntheticBold,
                                 bool syntheticItalic) {
    if (!EnsureTtf()) return nullptr;
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f) {
        Debug::LogError("[Font] Cannot open " + file.string() + ": " + TTF_GetError());
        return nullptr;
    }
    int style = TTF_STYLE_NORMAL;
    if (syntheticBold) style |= TTF_STYLE_BOLD;
    if (syntheticItalic) style |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(f, style);
    std::unique_ptr<Font> font(new Font());
    font->_impl = std::make_unique<Impl>();
    // From here Impl owns the face and closes it.
    font->_impl->font = f;
    font->_impl->kerning = TTF_GetFontKerning(f) != 0;
    font->_pixelSize = pixelSize;
    return font;
}

// Defined here because destroying the unique_ptr needs the complete Impl.
Font::~Font() = default;

int Font::Ascent() const {
    return TTF_FontAscent(_impl->font);
}
int Font::Descent() const {
    // The library gives the descent as a negative offset from the baseline; callers expect it
    // positive.
    return -TTF_FontDescent(_impl->font);
}
int Font::LineHeight() const {
    return TTF_FontLineSkip(_impl->font);
}
int Font::Height() const {
    return TTF_FontHeight(_impl->font);
}

// The lead byte gives the length and the top bits, and each following byte adds six more. C3 A9
// starts with 3, then (3 << 6) | 0x29 gives E9. The caller must keep i below text.size().
uint32_t Font::NextCodePoint(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t n = 1;
    uint32_t cp = lead;
    if (lead >= 0xF0 && lead < 0xF8) {
        n = 4;
        cp = lead & 0x07;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        n = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xC0 && lead < 0xE0) {
        n = 2;
        cp = lead & 0x1F;
    }
    if (n > 1) {
        // A sequence cut off by the end of the text drops to one byte, so the loop below reads
        // nothing past it.
        if (i + n > text.size()) n = 1;
        // Setting n to 1 on a bad continuation byte also ends the loop.
        for (size_t k = 1; k < n; ++k)
            if ((byte(i + k) & 0xC0) != 0x80) n = 1;
        if (n == 1) {
            cp = lead;  // a broken sequence: the byte stands for itself
        } else {
            for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (byte(i + k) & 0x3F);
        }
    }
    // Moves on by at least one byte, so a loop over broken text still ends.
    i += n;
    return cp;
}

const Glyph& Font::GlyphOf(uint32_t codePoint) const {
    auto& glyphs = _impl->glyphs;
    if (const auto it = glyphs.find(codePoint); it != glyphs.end()) return it->second;
    // If the metrics cannot be read the glyph stays all zero, and it is cached like any other, so
    // the failure is not repeated.
    Glyph g;
    if (TTF_GlyphMetrics32(_impl->font, codePoint, &g.minX, &g.maxX, &g.minY, &g.maxY, &g.advance) != 0)
        g = {};
    // Blanks and control characters move the pen and draw nothing.
    if (codePoint > ' ' && g.maxX > g.minX) {
        SDL_Surface* s = TTF_RenderGlyph32_Blended(_impl->font, codePoint, SDL_Color{255, 255, 255, 255});
        if (s) {
            // RGBA32 means R, G, B, A in memory order on any machine, which is what
            // PixelOrder::RGBA is told to expect below.
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
            if (rgba) {
                SDL_LockSurface(rgba);
                g.picture = std::make_shared<const Image>(
                    Image::FromPixels(rgba->pixels, rgba->w, rgba->h, rgba->pitch, PixelOrder::RGBA));
                SDL_UnlockSurface(rgba);
                SDL_FreeSurface(rgba);
            }
        }
        // The library starts a lone glyph's picture at its left overhang, if any.
        g.pictureLeft = std::min(0, g.minX);
    }
    // Growth of an unordered_map does not move its elements, so the reference outlives later
    // insertions.
    return glyphs.emplace(codePoint, std::move(g)).first->second;
}

int Font::Kerning(uint32_t previous, uint32_t codePoint) const {
    // A previous of 0 marks the start of a line, where there is no pair to kern.
    if (!_impl->kerning || previous == 0) return 0;
    return TTF_GetFontKerningSizeGlyphs32(_impl->font, previous, codePoint);
}

TextSize Font::Measure(std::string_view utf8) const {
    if (utf8.empty()) return {0, Height()};
    auto& sizes = _impl->sizes;
    if (const auto it = sizes.find(utf8); it != sizes.end()) return it->second;
    // Advances of 10 and 8 with a kerning of -1 between them measure 17.
    int w = 0;
    uint32_t previous = 0;
    for (size_t i = 0; i < utf8.size();) {
        const uint32_t cp = NextCodePoint(utf8, i);
        w += Kerning(previous, cp) + GlyphOf(cp).advance;
        previous = cp;
    }
    // Negative kerning or advances must not give a negative width.
    const TextSize size{std::max(0, w), Height()};
    // Clearing before the insert keeps the count within kMaxCached; the new text is then the first
    // entry.
    if (sizes.size() >= Impl::kMaxCached) sizes.clear();
    sizes.emplace(std::string(utf8), size);
    return size;
}

Image Font::Render(std::string_view utf8, Color32 color) const {
    if (utf8.empty()) return {};
    // The library needs a null-terminated string, which a string_view does not promise.
    const std::string text(utf8);
    SDL_Surface* glyphs =
        TTF_RenderUTF8_Blended(_impl->font, text.c_str(), SDL_Color{color.r, color.g, color.b, color.a});
    if (!glyphs) {
        Debug::LogWarning(std::string("[Font] Could not render text: ") + TTF_GetError());
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    // The source surface is released before the check, so a failed conversion does not leak it.
    SDL_FreeSurface(glyphs);
    if (!rgba) return {};
    SDL_LockSurface(rgba);
    Image img = Image::FromPixels(rgba->pixels, rgba->w, rgba->h, rgba->pitch, PixelOrder::RGBA);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

}  // namespace Platform
