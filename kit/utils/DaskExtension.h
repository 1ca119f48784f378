#pragma once
// The direct children of a scene object, in order.
#include <vector>

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

namespace Dask::Utils {

class DaskExtension {
public:
    static std::vector<Platform::GameObject*> GetAllChilds(const Platform::GameObject* go);
    static std::vector<Platform::Transform*> GetAllChilds(const Platform::Transform* transform);
};

}  // namespace Dask::Utils
