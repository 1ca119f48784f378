#pragma once
// An object that survives scene changes, kept once per object name: a later object with a name
// already kept destroys itself. Also holds the avatar texture cache keyed by social account id.
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/render/Image.h"

namespace Dask::Utils {

class GlobalData : public Platform::MonoBehaviour {
public:
    static inline std::map<std::string, std::shared_ptr<const Platform::Image>> cacheAvatarFbId;

    void Awake() override;

    // The kept object of that name, or none.
    static Platform::GameObject* Cached(const std::string& name);
    static void ResetForTests();

private:
    static inline std::map<std::string, Platform::Handle<Platform::GameObject>> cache;
};

}  // namespace Dask::Utils
