#pragma once
// A template (prefab): an object hierarchy described in JSON under the content folder, e.g.
// content/Prefab/Moorvale/Room.json for the resource path "Prefab/Moorvale/Room". Instantiate
// builds live copies of it.
//
// File format (scenes use the same object nodes under "objects"):
//   { "root": { "name": "Room", "active": true, "tag": "Untagged", "layer": 0, "id": 1,
//               "position": [0,0,0], "rotation": [0,90,0], "scale": [1,1,1],
//               "transform": "RectTransform", "transformFields": { ... },
//               "components": [ { "type": "RoomView", "id": 2, "enabled": true,
//                                 "fields": { "_door": {"ref": 3}, "_price": 10 } } ],
//               "children": [ { "name": "Door", "id": 3 } ] } }
#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace Platform {

class Template {
public:
    // Cached per path; none with an error logged when missing or malformed.
    static std::shared_ptr<const Template> Load(const std::string& resourcePath);
    // From JSON in memory (tests, tools); none with an error logged when malformed.
    static std::shared_ptr<const Template> FromJson(const nlohmann::json& document, std::string source);
    static void ClearCache();
    // Drops the cached templates nobody else holds; returns how many went.
    static std::size_t ReleaseUnused();

    const std::string& source() const { return _source; }
    const nlohmann::json& root() const { return _root; }
    std::string name() const;

private:
    std::string _source;
    nlohmann::json _root;
};

}  // namespace Platform
