#pragma once
// Builds live objects from JSON object nodes (scenes, templates, copies of existing objects) and
// writes an existing hierarchy back as nodes. Hooks run only once the whole hierarchy exists and
// every field is set, so Awake sees references to its siblings.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Quaternion.h"

namespace Platform {

class GameObject;
class Transform;

class HierarchyBuilder {
public:
    // Deeper object nodes are left out with an error: building and copying recurse per level.
    static constexpr int kMaxObjectDepth = 256;

    struct Options {
        Transform* parent = nullptr;
        int scene = 0;       // 0: the active scene (ignored with a parent)
        std::string source;  // file name for error messages
        std::string rootNameSuffix;
        std::optional<Vector3> position;  // world pose of each root, when given
        std::optional<Quaternion> rotation;
    };

    static std::vector<GameObject*> Build(const nlohmann::json& nodes, const Options& options);
    // The object node of root and its descendants; references outside it name live instances.
    static nlohmann::json Serialize(const GameObject& root);
};

}  // namespace Platform
