#include "platform/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <unordered_map>

#include "platform/engine/Log.h"

namespace Platform {

namespace {
bool EnsureTtf() {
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
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, TextSize, Hash, std::equal_to<>> sizes;
    TTF_Font* font = nullptr;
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
    font->_impl->font = f;
    font->_pixelSize = pixelSize;
    return font;
}

Font::~Font() = default;

int Font::Ascent() const {
    return TTF_FontAscent(_impl->font);
}
int Font::Descent() const {
    return -TTF_FontDescent(_impl->font);
}
int Font::LineHeight() const {
    return TTF_FontLineSkip(_impl->font);
}
int Font::Height() const {
    return TTF_FontHeight(_impl->font);
}

TextSize Font::Measure(std::string_view utf8) const {
    if (utf8.empty()) return {0, Height()};
    auto& sizes = _impl->sizes;
    if (const auto it = sizes.find(utf8); it != sizes.end()) return it->second;
    std::string text(utf8);  // the library wants a terminated string
    int w = 0, h = 0;
    TextSize size{0, Height()};
    if (TTF_SizeUTF8(_impl->font, text.c_str(), &w, &h) == 0) size = {w, h};
    if (sizes.size() >= Impl::kMaxCached) sizes.clear();
    sizes.emplace(std::move(text), size);
    return size;
}

Image Font::Render(std::string_view utf8, Color32 color) const {
    if (utf8.empty()) return {};
    const std::string text(utf8);
    SDL_Surface* glyphs =
        TTF_RenderUTF8_Blended(_impl->font, text.c_str(), SDL_Color{color.r, color.g, color.b, color.a});
    if (!glyphs) {
        Debug::LogWarning(std::string("[Font] Could not render text: ") + TTF_GetError());
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return {};
    SDL_LockSurface(rgba);
    Image img = Image::FromPixels(rgba->pixels, rgba->w, rgba->h, rgba->pitch, PixelOrder::RGBA);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

}  // namespace Platform
