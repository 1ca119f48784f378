/*
 * Hands out shared fonts from one process-wide table guarded by a mutex. A request clamps its
 * size, looks up the pair of face and size, and on a miss searches for a file and opens it,
 * storing the outcome. Face overrides live beside the table, so changing one also drops the
 * entries that could depend on it and lets the next request search again.
 */
#include "platform/render/FontCache.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"

namespace Platform {

namespace {

constexpr std::array<const char*, 4> kFileNames = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                                   "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};
constexpr const char* kSystemFolder = "/usr/share/fonts/truetype/dejavu";

// The arrays are indexed by the FontFace value, so kFileNames has to keep that enum's order. The
// mutex covers the other three members.
struct State {
    std::mutex mutex;
    std::array<std::optional<std::filesystem::path>, 4> overrides;
    std::map<std::pair<int, int>, std::shared_ptr<Font>> fonts;
    std::array<bool, 4> loggedMissing{};
};

State& S() {
    static State s;
    return s;
}

std::filesystem::path FindFile(State& s, FontFace face) {
    const auto i = size_t(face);
    std::error_code ec;
    // The caller holds the mutex. An override that is not a regular file gives an empty path and
    // does not go on to the standard folders; the error_code form makes a filesystem error count
    // as not found instead of throwing.
    if (s.overrides[i])
        return std::filesystem::is_regular_file(*s.overrides[i], ec) ? *s.overrides[i]
                                                                     : std::filesystem::path();
    for (const auto& folder : {std::filesystem::path(kSystemFolder), Paths::ContentDir() / "Fonts"}) {
        auto p = folder / kFileNames[i];
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

}  // namespace

std::shared_ptr<Font> FontCache::Get(bool bold, bool italic, int pixelSize) {
    const FontFace face = bold ? (italic ? FontFace::BoldItalic : FontFace::Bold)
                               : (italic ? FontFace::Italic : FontFace::Regular);
    return Get(face, pixelSize);
}

std::shared_ptr<Font> FontCache::Get(FontFace face, int pixelSize) {
    auto& s = S();
    // Clamped before the key is made, so requests for 600 and 900 share the entry for 512.
    const int size = std::clamp(pixelSize, kMinSize, kMaxSize);
    std::lock_guard lock(s.mutex);
    const auto key = std::make_pair(int(face), size);
    if (const auto it = s.fonts.find(key); it != s.fonts.end()) return it->second;

    std::shared_ptr<Font> font;
    if (const auto file = FindFile(s, face); !file.empty()) font = Font::Open(file, size);
    // Also reached when a file was found but did not open. A missing bold italic goes straight to
    // the regular file, not through bold.
    if (!font && face != FontFace::Regular) {
        // No file of its own: the regular face with the style made up by the rasteriser.
        const bool bold = face == FontFace::Bold || face == FontFace::BoldItalic;
        const bool italic = face == FontFace::Italic || face == FontFace::BoldItalic;
        if (const auto regular = FindFile(s, FontFace::Regular); !regular.empty())
            font = Font::Open(regular, size, bold, italic);
    }
    // The flag is per face, so asking for a second size of it logs nothing more.
    if (!font && !s.loggedMissing[size_t(face)]) {
        s.loggedMissing[size_t(face)] = true;
        Debug::LogError(std::string("[Font] No font file for ") + kFileNames[size_t(face)] +
                        "; text will not show");
    }
    // A missing font is remembered too, so the search does not run on every frame.
    s.fonts.emplace(key, font);
    return font;
}

void FontCache::SetFaceFile(FontFace face, const std::filesystem::path& file) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.overrides[size_t(face)] = file;
    // Lets a failure of the new file be reported again.
    s.loggedMissing[size_t(face)] = false;
    // Styles falling back to the regular face depend on it too.
    std::erase_if(s.fonts,
                  [&](const auto& kv) { return face == FontFace::Regular || kv.first.first == int(face); });
}

std::filesystem::path FontCache::FaceFile(FontFace face) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return FindFile(s, face);
}

void FontCache::Clear() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.fonts.clear();
    s.overrides = {};
    s.loggedMissing = {};
}

}  // namespace Platform
