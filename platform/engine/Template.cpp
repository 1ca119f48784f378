/*
 * Turns a JSON document into an immutable shared template and keeps those loaded by path in a
 * process-wide cache. Load looks in the cache, checks the path, parses the file and hands the
 * document to FromJson, which picks the root object. Failures are logged and give null, and they
 * are not cached, so a later call tries again.
 */
#include "platform/engine/Template.h"

#include <fmt/format.h>

#include <fstream>
#include <map>

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Resources.h"
#include "platform/text/BoundedJson.h"

namespace Platform {

namespace {
// A function-local static is built on first use, so the cache is ready even for a call made during
// static initialization.
std::map<std::string, std::shared_ptr<const Template>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Template>> c;
    return c;
}
}  // namespace

std::shared_ptr<const Template> Template::FromJson(const nlohmann::json& document, std::string source) {
    const nlohmann::json* root = nullptr;
    // "root" wins when both keys exist. "objects" is accepted only with exactly one entry, since a
    // template has a single root.
    if (document.is_object() && document.contains("root"))
        root = &document["root"];
    else if (document.is_object() && document.contains("objects") && document["objects"].is_array() &&
             document["objects"].size() == 1)
        root = &document["objects"][0];
    if (!root || !root->is_object()) {
        Debug::LogError(fmt::format("{}: a template needs one root object (\"root\")", source));
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    t->_source = std::move(source);
    // The node is copied, so the caller's document need not outlive the template.
    t->_root = *root;
    return t;
}

std::shared_ptr<const Template> Template::Load(const std::string& resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    // Template paths come from scene and template fields: they stay inside the content folder
    // like every other resource path, links included.
    if (!Resources::IsSafeResourcePath(resourcePath)) {
        Debug::LogError(
            fmt::format("Template path '{}' refused: it must stay inside the content folder", resourcePath));
        return nullptr;
    }
    const auto root = Paths::ContentDir();
    auto file = root / (resourcePath + ".json");
    std::error_code ec;
    // The error_code overload keeps exists from throwing. A missing file passes this check and is
    // reported by the failed open below.
    if (std::filesystem::exists(file, ec) && !Resources::IsInside(root, file)) {
        Debug::LogError(
            fmt::format("Template path '{}' refused: it leads outside the content folder", resourcePath));
        return nullptr;
    }
    std::ifstream in(file);
    if (!in) {
        Debug::LogError(fmt::format("Template '{}' not found ({})", resourcePath, file.string()));
        return nullptr;
    }
    nlohmann::json doc = Platform::BoundedJson::ParseStream(in);
    if (doc.is_discarded()) {
        Debug::LogError(fmt::format("{}: malformed JSON", file.string()));
        return nullptr;
    }
    auto t = FromJson(doc, file.string());
    // The key is the path as given, without the content folder or the extension.
    if (t) cache[resourcePath] = t;
    return t;
}

void Template::ClearCache() {
    // Templates still held elsewhere stay alive through their shared pointers; a later Load builds
    // a separate object.
    Cache().clear();
}

std::size_t Template::ReleaseUnused() {
    auto& cache = Cache();
    // A use count of 1 means the cache holds the last reference.
    return std::erase_if(cache, [](const auto& entry) { return entry.second.use_count() == 1; });
}

std::string Template::name() const {
    auto it = _root.find("name");
    return it != _root.end() && it->is_string() ? it->get<std::string>() : std::string("GameObject");
}

}  // namespace Platform
