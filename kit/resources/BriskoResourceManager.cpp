/*
 * Holds the shared atlas state in one lazily built object and hands out the loading kits. Each kit
 * receives the same registry pointer, so an atlas registered there by one kit is visible to
 * GetAtlas and to the others.
 */
#include "kit/resources/BriskoResourceManager.h"

#include <map>
#include <vector>

namespace Brisko::ResourceManager {

namespace {
struct State {
    // Only the presence of a key counts; the bool is not consulted.
    std::map<std::string, bool> neverUnloadAtlas;
    std::shared_ptr<AtlasRegistry> allAtlas = std::make_shared<AtlasRegistry>();
    std::unique_ptr<LoadResourceKit> resourceKit;
    std::unique_ptr<LoadStreamingAssetKit> streamingAssetKit;
    std::unique_ptr<LoadCloudKit> cloutKit;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

AtlasPtr BriskoResourceManager::GetAtlas(const std::string& key) {
    auto& reg = *S().allAtlas;
    auto it = reg.find(key);
    // Null means either an unknown key or an entry recorded as a known miss.
    return it == reg.end() ? nullptr : it->second;
}

LoadResourceKit& BriskoResourceManager::ResourceKit() {
    auto& s = S();
    if (!s.resourceKit) s.resourceKit = std::make_unique<LoadResourceKit>(s.allAtlas);
    return *s.resourceKit;
}

LoadStreamingAssetKit& BriskoResourceManager::StreamingAssetKit() {
    auto& s = S();
    if (!s.streamingAssetKit) s.streamingAssetKit = std::make_unique<LoadStreamingAssetKit>(s.allAtlas);
    return *s.streamingAssetKit;
}

LoadCloudKit& BriskoResourceManager::CloudKit() {
    auto& s = S();
    if (!s.cloutKit) s.cloutKit = std::make_unique<LoadCloudKit>(s.allAtlas);
    return *s.cloutKit;
}

void BriskoResourceManager::AddNerverUnloadAtlas(const std::string& atlasName) {
    if (atlasName.empty()) return;
    S().neverUnloadAtlas[atlasName] = true;
}

void BriskoResourceManager::RemoveNerverUnloadAtlas(const std::string& atlasName) {
    if (atlasName.empty()) return;
    S().neverUnloadAtlas.erase(atlasName);
}

void BriskoResourceManager::ClearAll() {
    auto& s = S();
    // Names are copied out first because erasing from the map inside the loop over it would
    // invalidate the loop's iterator.
    std::vector<std::string> names;
    for (auto& [key, atlas] : *s.allAtlas)
        if (!s.neverUnloadAtlas.count(key)) names.push_back(key);
    for (const auto& name : names) {
        if (s.streamingAssetKit) s.streamingAssetKit->Clear(name);
        s.allAtlas->erase(name);
    }
}

const AtlasRegistry& BriskoResourceManager::Registry() {
    return *S().allAtlas;
}

void BriskoResourceManager::ResetForTests() {
    // This destroys the kits, so references obtained earlier from the kit getters must not be used
    // afterwards.
    S() = State{};
    LoadCloudKit::ResetForTests();
}

}  // namespace Brisko::ResourceManager
