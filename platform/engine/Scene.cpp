/*
 * Looks the handle up in World on every query instead of keeping a pointer, so a copy held past
 * the scene's unloading gives an empty, zero, false or -1 answer.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/World.h"

namespace Platform {

bool Scene::IsValid() const {
    return World::FindScene(_handle) != nullptr;
}
std::string Scene::name() const {
    auto* r = World::FindScene(_handle);
    return r ? r->name : std::string();
}
std::string Scene::path() const {
    auto* r = World::FindScene(_handle);
    return r ? r->path : std::string();
}
int Scene::buildIndex() const {
    auto* r = World::FindScene(_handle);
    return r ? r->buildIndex : -1;
}
// Stricter than IsValid: a record exists while its objects are still being built.
bool Scene::isLoaded() const {
    auto* r = World::FindScene(_handle);
    return r && r->loaded;
}
int Scene::rootCount() const {
    auto* r = World::FindScene(_handle);
    return r ? static_cast<int>(r->roots.size()) : 0;
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    auto* r = World::FindScene(_handle);
    return r ? r->roots : std::vector<GameObject*>{};
}

}  // namespace Platform
