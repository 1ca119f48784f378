#include "game/level/places/MoorvalePlacesManager.h"

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/core/config/OrlDefine.h"
#include "kit/core/Log.h"
#include "kit/scenes/BriskoSceneManager.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Paths.h"
#include "platform/text/BoundedJson.h"
#include "platform/text/CheckedNumber.h"

namespace Game::Level {

REGISTER_COMPONENT(MoorvalePlacesManager);

namespace {
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
// Keys match without regard to case.
const nlohmann::json* Find(const nlohmann::json& obj, const std::string& key) {
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (Lower(it.key()) == key) return &*it;
    return nullptr;
}
Platform::Vector3 ReadVector(const nlohmann::json& obj, const std::string& key, Platform::Vector3 fallback) {
    const nlohmann::json* v = Find(obj, key);
    if (!v) return fallback;
    if (!v->is_object()) throw std::runtime_error("'" + key + "' is not an object");
    auto part = [&](const char* k) {
        const nlohmann::json* n = Find(*v, k);
        if (n && !n->is_number()) throw std::runtime_error("'" + key + "." + k + "' is not a number");
        return n ? Platform::CheckedNumber::Get<float>(*n) : 0.0f;  // beyond a float: an error
    };
    return {part("x"), part("y"), part("z")};
}
void Report(float share) {
    if (Brisko::BriskoSceneManager::IsInstanceValid())
        Brisko::BriskoSceneManager::Instance()->SetLoadingDataProcess(share);
}
}  // namespace

std::filesystem::path MoorvalePlacesManager::LayoutPath(int world) {
    // The resource "Json/Moorvale" + world: world 1 is content/Json/Moorvale1.json.
    return Platform::Paths::ContentDir() /
           (std::string(Orl::OrlDefine::MoorvaleJsonPath) + std::to_string(world) + ".json");
}

std::optional<std::vector<MoorvalePlace>> MoorvalePlacesManager::ParseLayout(const std::string& text,
                                                                             std::string& error) {
    try {
        const auto doc = Platform::BoundedJson::ParseOrThrow(text);
        if (!doc.is_array()) throw std::runtime_error("the layout is not a list");
        std::vector<MoorvalePlace> out;
        for (const auto& e : doc) {
            if (!e.is_object()) throw std::runtime_error("an entry is not an object");
            MoorvalePlace p;
            const nlohmann::json* name = Find(e, "name");
            const nlohmann::json* id = Find(e, "id");
            if (!name || !name->is_string() || name->get<std::string>().empty())
                throw std::runtime_error("an entry has no Name");
            if (!id || !id->is_number_integer())
                throw std::runtime_error("entry " + name->get<std::string>() + " has no integer Id");
            p.Name = name->get<std::string>();
            p.Id = Platform::CheckedNumber::Get<int>(*id);
            p.Position = ReadVector(e, "position", {});
            p.Rotation = ReadVector(e, "rotation", {});
            p.Scale = ReadVector(e, "scale", {1, 1, 1});
            out.push_back(std::move(p));
        }
        return out;
    } catch (const std::exception& ex) {
        error = ex.what();
        return std::nullopt;
    }
}

Platform::Async::Task<bool> MoorvalePlacesManager::LoadMoorvalePlacesFromJson(int world) {
    Report(0.15f);
    Platform::Handle<MoorvalePlacesManager> self(this);
    co_await Platform::Async::NextFrame();
    if (!self) co_return false;  // the world went while its layout was read
    const auto path = LayoutPath(world);
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    if (!in || text.str().empty()) {
        Game::Log::Error("[MoorvalePlacesManager] cannot load json from path! " + path.string());
        co_return false;
    }
    std::string error;
    auto places = ParseLayout(text.str(), error);
    if (!places) {
        Game::Log::Error("[MoorvalePlacesManager] The layout " + path.string() + " is malformed: " + error);
        co_return false;
    }
    Report(0.2f);
    _places = std::move(*places);
    Report(1.0f);
    co_return true;
}

}  // namespace Game::Level
