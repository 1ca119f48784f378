#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>

namespace Brisko::LocalPlayerData {

// Base of every stored model: Version counts the saves of the model since it was created.
// A model is stored as the JSON object of its fields, Version included.
struct LocalBaseModel {
    virtual ~LocalBaseModel() = default;
    int64_t Version = 0;

    virtual nlohmann::ordered_json ToJson() const { return {{"Version", Version}}; }
};

}  // namespace Brisko::LocalPlayerData
