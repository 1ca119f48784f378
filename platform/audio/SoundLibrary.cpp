/*
 * Turns sound names into file paths and remembers each answer. Resolve consults its cache first,
 * then checks the name, then looks on disk, and stores the outcome whether or not a file was
 * found. Because misses are stored too, a file added later stays unseen until Reset.
 */
#include "platform/audio/SoundLibrary.h"

#include <system_error>

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"

namespace Platform {

namespace {
// A refused name may hold anything; keep the log to one readable line.
std::string Printable(std::string_view name) {
    std::string out;
    for (const char c : name.substr(0, 80)) {
        // Where char is signed, bytes from 0x80 up would compare as negative and turn into '?';
        // the cast keeps them.
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7f) ? '?' : c;
    }
    return out;
}
}  // namespace

SoundLibrary::SoundLibrary(std::filesystem::path folder) : _folder(std::move(folder)) {}

std::filesystem::path SoundLibrary::Folder() const {
    return _folder.empty() ? Paths::ContentDir() / "Audio" : _folder;
}

bool SoundLibrary::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > 200) return false;
    // Separators fail the character check below, but dots pass it, so ".." needs its own test.
    if (name.find("..") != std::string_view::npos) return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                        c == '_' || c == '-' || c == '.' || c == ' ';
        if (!ok) return false;
    }
    return true;
}

std::optional<std::filesystem::path> SoundLibrary::Resolve(std::string_view name) {
    if (name.empty()) return std::nullopt;
    const std::string key(name);
    if (const auto it = _resolved.find(key); it != _resolved.end()) return it->second;

    std::optional<std::filesystem::path> found;
    if (!IsValidName(name)) {
        Debug::LogWarning("[Audio] Refused sound name \"" + Printable(key) + "\": not a plain file name");
    } else {
        const auto folder = Folder();
        std::error_code ec;
        // The order decides: when both files exist, the .wav wins. With the error code overload, a
        // failing file check counts as no match instead of throwing.
        for (const char* ext : {".wav", ".ogg"}) {
            auto candidate = folder / (key + ext);
            if (std::filesystem::is_regular_file(candidate, ec)) {
                found = std::move(candidate);
                break;
            }
        }
        if (!found) {
            Debug::LogWarning("[Audio] Sound \"" + key + "\" not found in " + folder.string() +
                              " (.wav or .ogg)");
        }
    }
    _resolved.emplace(key, found);
    return found;
}

void SoundLibrary::Reset() {
    _resolved.clear();
}

}  // namespace Platform
