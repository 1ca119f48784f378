/*
 * Resource paths become shared, immutable pictures held in one process-wide cache behind a mutex.
 * Load() answers from the cache or reads the file at the current density, and LoadOrIcon() falls
 * back to a generated icon. Callers share ownership, so clearing the cache does not invalidate
 * pictures still in use.
 */
#include "platform/render/SpriteLoader.h"

#include <map>
#include <mutex>
#include <string>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/render/IconGenerator.h"
#include "platform/render/Png.h"
#include "platform/render/SvgRasteriser.h"

namespace Platform {

namespace {

struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const Image>, std::less<>> sprites;  // null: known missing
    std::map<std::pair<std::string, int>, std::shared_ptr<const Image>> icons;
    float density = 1.0f;
};

Cache& C() {
    static Cache c;
    return c;
}

// Resource paths are relative and stay inside the content folder.
bool SafeRelative(const std::filesystem::path& p) {
    if (p.empty() || p.is_absolute() || p.has_root_name()) return false;
    // Whole path parts are compared, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::shared_ptr<const Image> LoadUncached(std::string_view resourcePath, float density) {
    std::string rel(resourcePath);
    for (auto& c : rel)
        if (c == '\\') c = '/';
    std::filesystem::path p(rel);
    if (!SafeRelative(p)) {
        Debug::LogError("[Sprite] Refused resource path \"" + rel.substr(0, 120) + "\"");
        return nullptr;
    }
    std::error_code ec;
    if (!p.has_extension()) {
        // A painted picture wins; otherwise the vector source, drawn at the screen's density.
        const bool painted = std::filesystem::is_regular_file(Paths::ContentDir() / (rel + ".png"), ec);
        const bool drawn =
            !painted && std::filesystem::is_regular_file(Paths::ContentDir() / (rel + ".svg"), ec);
        // With neither file present the name ends in .png, which is what the warning then shows.
        p += drawn ? ".svg" : ".png";
    }
    const auto file = Paths::ContentDir() / p;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Debug::LogWarning("[Sprite] No picture for " + rel + " (" + file.string() + ")");
        return nullptr;
    }
    auto img = file.extension() == ".svg" ? SvgRasteriser::LoadFile(file, density) : Png::Load(file);
    if (!img) return nullptr;
    return std::make_shared<const Image>(std::move(*img));
}

}  // namespace

std::shared_ptr<const Image> SpriteLoader::Load(std::string_view resourcePath) {
    auto& c = C();
    std::lock_guard lock(c.mutex);
    // A stored null is a hit as well: a missing picture is neither searched for nor logged again
    // until the sprites are cleared.
    if (const auto it = c.sprites.find(resourcePath); it != c.sprites.end()) return it->second;
    auto img = LoadUncached(resourcePath, c.density);
    c.sprites.emplace(std::string(resourcePath), img);
    return img;
}

std::shared_ptr<const Image> SpriteLoader::LoadOrIcon(std::string_view resourcePath, int iconSize) {
    // Load() has released the mutex by the time it returns; holding it across this call would
    // deadlock, as std::mutex is not recursive.
    if (auto img = Load(resourcePath)) return img;
    std::string name(resourcePath);
    if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos)
        name = name.substr(slash + 1);
    auto& c = C();
    std::lock_guard lock(c.mutex);
    // Keyed by name and size only, so "Icons/Gem" and "Shop/Gem" share one generated icon.
    auto& slot = c.icons[{name, iconSize}];
    if (!slot) slot = std::make_shared<const Image>(IconGenerator::Generate(name, iconSize));
    return slot;
}

void SpriteLoader::SetDensity(float density) {
    // Written as a negation so that NaN is rejected too.
    if (!(density > 0.0f) || density > 8.0f) return;
    auto& c = C();
    std::lock_guard lock(c.mutex);
    if (c.density == density) return;
    c.density = density;
    // Known-missing entries go too and are looked up afresh; icons stay, as density plays no part
    // in them.
    c.sprites.clear();
}

float SpriteLoader::Density() {
    auto& c = C();
    std::lock_guard lock(c.mutex);
    return c.density;
}

void SpriteLoader::ClearCache() {
    auto& c = C();
    std::lock_guard lock(c.mutex);
    c.sprites.clear();
    c.icons.clear();
}

}  // namespace Platform
