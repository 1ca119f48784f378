#pragma once
// Where the design tables' texts come from: the built-in resources under the content folder
// ("Configs/ConfigShop" is content/Configs/ConfigShop.tsv), and in developer builds a folder of
// override files that a designer drops in to try a table without rebuilding.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Brisko::ConfigSystem {

class ConfigTextSource {
public:
    // The text of the built-in resource at path (LoadResourceKit::LoadText), or none when it is
    // missing or the path is not a plain resource path (refused with an error logged).
    static std::optional<std::string> LoadText(std::string_view resourcePath);
    // The built-in resource's file: content dir / path + ".tsv". None for an unsafe path.
    static std::optional<std::filesystem::path> ResourceFile(std::string_view resourcePath);
    // The override file of a path: override dir / path + ".csv". None for an unsafe path.
    static std::optional<std::filesystem::path> OverrideFile(std::string_view resourcePath);

    // Override folder (read, never written by the game): content dir / "DevOverrides" unless set.
    static std::filesystem::path OverrideDir();
    static void SetOverrideDir(const std::filesystem::path& dir);

    // A whole file, or none when it cannot be opened or read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);
    // Relative, made of plain names only: no root, no "." or ".." parts, no empty parts.
    static bool IsSafeResourcePath(std::string_view resourcePath);
};

}  // namespace Brisko::ConfigSystem
