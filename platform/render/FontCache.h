#pragma once
// Fonts shared per (face, pixel size). The faces are DejaVu Sans and its bold, oblique and bold
// oblique cuts from the system's font folder, else content/Fonts; a face without its own file
// falls back to the regular one, slanted or emboldened. Main thread only.
#include <filesystem>
#include <memory>

#include "platform/render/Font.h"

namespace Platform {

enum class FontFace { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

class FontCache {
public:
    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 512;

    // The font, opened on first use; the size is clamped to [kMinSize, kMaxSize]. None only
    // when not even the regular face can be opened (logged once).
    static std::shared_ptr<Font> Get(FontFace face, int pixelSize);
    static std::shared_ptr<Font> Get(bool bold, bool italic, int pixelSize);

    // Points a face at another file (tests, a themed build); drops the fonts opened from it.
    static void SetFaceFile(FontFace face, const std::filesystem::path& file);
    // The file a face opens from, empty when there is none.
    static std::filesystem::path FaceFile(FontFace face);
    // Drops every opened font and every face set with SetFaceFile.
    static void Clear();
};

}  // namespace Platform
