#pragma once
// Where the game's files live: the data directory (saves, settings, logs, the embedded
// backend's database) and the content root (tables, scenes, templates). The app sets both from
// its flags at start; tests point them at temporary folders.
#include <filesystem>

namespace Platform {

class Paths {
public:
    // $XDG_DATA_HOME/moorvale, or ~/.local/share/moorvale, unless SetDataDir was called.
    static std::filesystem::path DataDir();
    static void SetDataDir(const std::filesystem::path& dir);
    // $MOORVALE_CONTENT_DIR, else the content/ folder of the source tree, unless set.
    static std::filesystem::path ContentDir();
    static void SetContentDir(const std::filesystem::path& dir);
};

}  // namespace Platform
