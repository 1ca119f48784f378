#pragma once
// The player's server-side storage (user data "Storage"): the pets owned.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orl {

class StorageServerModel {
public:
    // None when the server sent no list (not the same as an empty one).
    std::optional<std::vector<int32_t>> Pets;

    bool operator==(const StorageServerModel&) const = default;

    // None (logged) when the text is not a storage record.
    static std::optional<StorageServerModel> FromJsonText(std::string_view text);
    std::string ToJsonText() const;
};

void to_json(nlohmann::json& j, const StorageServerModel& storage);
void from_json(const nlohmann::json& j, StorageServerModel& storage);

}  // namespace Orl
