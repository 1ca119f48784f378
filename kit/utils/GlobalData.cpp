/*
 * Registers a component that keeps one object per name across scene loads. Awake looks its name up
 * through Cached and either records its object or destroys it as a duplicate.
 */
#include "kit/utils/GlobalData.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace Dask::Utils {

REGISTER_COMPONENT(GlobalData);

void GlobalData::Awake() {
    Platform::GameObject* go = gameObject();
    Platform::Object::DontDestroyOnLoad(go);
    const std::string name = go->name();
    // A kept object that has since been destroyed no longer holds its name.
    Platform::GameObject* kept = Cached(name);
    if (kept && kept != go) {
        Platform::Object::Destroy(go);
        return;
    }
    cache[name] = go;
}

Platform::GameObject* GlobalData::Cached(const std::string& name) {
    auto it = cache.find(name);
    if (it == cache.end()) return nullptr;
    Platform::GameObject* go = it->second.Get();
    // An object already being destroyed counts as absent, so a successor can take over its name.
    return go && !go->IsDestroying() ? go : nullptr;
}

void GlobalData::ResetForTests() {
    cache.clear();
    cacheAvatarFbId.clear();
}

}  // namespace Dask::Utils
