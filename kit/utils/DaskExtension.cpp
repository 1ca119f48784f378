/*
 * Lists children one level deep from the transform's own child list; the object overload maps each
 * child transform back to its game object, and a null argument gives an empty list.
 */
#include "kit/utils/DaskExtension.h"

#include "platform/engine/GameObject.h"

namespace Dask::Utils {

std::vector<Platform::GameObject*> DaskExtension::GetAllChilds(const Platform::GameObject* go) {
    std::vector<Platform::GameObject*> out;
    if (!go) return out;
    for (Platform::Transform* child : go->transform()->children()) out.push_back(child->gameObject());
    return out;
}

std::vector<Platform::Transform*> DaskExtension::GetAllChilds(const Platform::Transform* transform) {
    if (!transform) return {};
    return transform->children();
}

}  // namespace Dask::Utils
