/*
 * Turns an atlas document into four lists and answers lookups by name. FromJson fills only the
 * lists; Setup then indexes them into the maps, and the getters read nothing but those maps. Setup
 * therefore has to run after FromJson, and again after any change to the lists, before lookups see
 * the content.
 */
#include "kit/resources/BriskoAtlas.h"

#include <fmt/format.h>

#include "platform/engine/Log.h"

namespace Brisko::ResourceManager {

namespace {
// "Icons/Gem" gives "Gem"; a path without a slash is returned whole.
std::string LastPart(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

std::shared_ptr<BriskoAtlas> BriskoAtlas::FromJson(const nlohmann::json& doc, const std::string& source) {
    auto atlas = std::make_shared<BriskoAtlas>();
    // A missing key is silently treated as an empty section, while a key holding something other
    // than a list is logged. Both return null, so the section is skipped and the others still
    // load.
    auto list = [&](const char* key) -> const nlohmann::json* {
        auto it = doc.find(key);
        if (it == doc.end()) return nullptr;
        if (!it->is_array()) {
            Platform::Debug::LogError(fmt::format("Atlas {}: \"{}\" is not a list", source, key));
            return nullptr;
        }
        return &*it;
    };
    auto bad = [&](const char* key, size_t i) {
        Platform::Debug::LogError(fmt::format("Atlas {}: entry {} of \"{}\" is not usable", source, i, key));
    };
    if (auto* sprites = list("sprites")) {
        for (size_t i = 0; i < sprites->size(); ++i) {
            const auto& e = (*sprites)[i];
            if (e.is_string()) {
                atlas->LstSprites.push_back(
                    Platform::SpriteRef{LastPart(e.get<std::string>()), e.get<std::string>()});
            } else if (e.is_object() && e.value("path", std::string()).size()) {
                const std::string path = e.value("path", std::string());
                // The explicit name wins; {"path": "Icons/Coin"} alone is named "Coin".
                atlas->LstSprites.push_back(Platform::SpriteRef{e.value("name", LastPart(path)), path});
            } else {
                bad("sprites", i);
                // The empty entry keeps list positions equal to those in the document, so entry 2
                // here is the entry 2 named in the log. The other three sections do the same.
                atlas->LstSprites.push_back(std::nullopt);
            }
        }
    }
    if (auto* prefabs = list("prefabs")) {
        for (size_t i = 0; i < prefabs->size(); ++i) {
            const auto& e = (*prefabs)[i];
            std::shared_ptr<const Platform::Template> t;
            if (e.is_string()) t = Platform::Resources::LoadTemplate(e.get<std::string>());
            // Covers both an entry that is not text and a path at which no template could be
            // loaded.
            if (!t) bad("prefabs", i);
            atlas->LstPrefabs.push_back(std::move(t));
        }
    }
    if (auto* assets = list("assets")) {
        for (size_t i = 0; i < assets->size(); ++i) {
            const auto& e = (*assets)[i];
            // "type" may be left out and then counts as "Json"; any other type is refused. A
            // missing "value" is stored as JSON null.
            if (e.is_object() && e.value("name", std::string()).size() &&
                e.value("type", std::string("Json")) == "Json") {
                atlas->LstAsstes.push_back(std::make_shared<JsonDataAsset>(
                    e.value("name", std::string()), e.value("value", nlohmann::json())));
            } else {
                bad("assets", i);
                atlas->LstAsstes.push_back(nullptr);
            }
        }
    }
    if (auto* texts = list("texts")) {
        for (size_t i = 0; i < texts->size(); ++i) {
            const auto& e = (*texts)[i];
            std::optional<TextAsset> t;
            if (e.is_string()) {
                // A string entry is a path to load, whereas an object carries its text inline and
                // needs a non-empty name.
                if (auto text = Platform::Resources::LoadText(e.get<std::string>()))
                    t = TextAsset{LastPart(e.get<std::string>()), std::move(*text)};
            } else if (e.is_object() && e.value("name", std::string()).size() && e.contains("text") &&
                       e["text"].is_string()) {
                t = TextAsset{e.value("name", std::string()), e["text"].get<std::string>()};
            }
            if (!t) bad("texts", i);
            atlas->LstTexts.push_back(std::move(t));
        }
    }
    return atlas;
}

// Clearing first makes repeated calls safe to rely on: names no longer in the lists disappear
// instead of lingering from the previous run.
void BriskoAtlas::Setup() {
    dicSprite.clear();
    dicPrefab.clear();
    dicAssets.clear();
    dicText.clear();
    for (const auto& s : LstSprites)
        if (s) dicSprite[s->name] = *s;
    for (const auto& p : LstPrefabs)
        if (p) dicPrefab[p->name()] = p;
    for (const auto& a : LstAsstes)
        if (a) dicAssets[a->name()] = a;
    for (const auto& t : LstTexts)
        if (t) dicText[t->name] = *t;
}

std::optional<Platform::SpriteRef> BriskoAtlas::GetSprite(const std::string& spriteName, bool) const {
    auto it = dicSprite.find(spriteName);
    if (it == dicSprite.end()) return std::nullopt;
    return it->second;
}

std::shared_ptr<const Platform::Template> BriskoAtlas::GetPrefab(const std::string& name) const {
    auto it = dicPrefab.find(name);
    return it == dicPrefab.end() ? nullptr : it->second;
}

std::shared_ptr<const DataAsset> BriskoAtlas::GetAsset(const std::string& assetName) const {
    auto it = dicAssets.find(assetName);
    return it == dicAssets.end() ? nullptr : it->second;
}

// A missing name and a text that is really empty give the same result, so callers cannot tell them
// apart here.
std::string BriskoAtlas::GetText(const std::string& fileName) const {
    auto it = dicText.find(fileName);
    return it == dicText.end() ? std::string() : it->second.text;
}

// Scans the "components" list of the root object only, so a component on a child object does not
// count. An empty type name is refused at once; otherwise it would match components that have no
// "type", which read as empty text.
std::shared_ptr<const Platform::Template> BriskoAtlas::RootCarries(
    std::shared_ptr<const Platform::Template> prefab, const std::string& componentType) {
    if (!prefab || componentType.empty()) return nullptr;
    const auto& root = prefab->root();
    const auto it = root.find("components");
    if (it == root.end() || !it->is_array()) return nullptr;
    for (const auto& c : *it)
        if (c.is_object() && c.value("type", std::string()) == componentType) return prefab;
    return nullptr;
}

}  // namespace Brisko::ResourceManager
