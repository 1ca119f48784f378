/*
 * Turns the storage record into JSON text and back, keeping an unset pet list apart from an empty
 * one. Errors thrown while parsing or converting end in FromJsonText as a logged empty result.
 */
#include "game/core/records/StorageServerModel.h"

#include <nlohmann/json.hpp>

#include "kit/core/Log.h"
#include "platform/text/BoundedJson.h"
#include "platform/text/CheckedNumber.h"

namespace Orl {

void to_json(nlohmann::json& j, const StorageServerModel& storage) {
    // The outer braces hold one name-value pair, which the JSON library takes as an object: unset
    // Pets gives {"Pets":null}, an empty list gives {"Pets":[]}.
    j = {{"Pets", storage.Pets ? nlohmann::json(*storage.Pets) : nlohmann::json(nullptr)}};
}

void from_json(const nlohmann::json& j, StorageServerModel& storage) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "storage is a JSON object", &j);
    if (auto it = j.find("Pets"); it != j.end() && !it->is_null())
        storage.Pets = Platform::CheckedNumber::Get<std::vector<int32_t>>(*it);
}

std::optional<StorageServerModel> StorageServerModel::FromJsonText(std::string_view text) {
    try {
        return Platform::BoundedJson::ParseOrThrow(text).get<StorageServerModel>();
    } catch (const nlohmann::json::exception& e) {
        Game::Log::Error(std::string("[StorageServerModel] unreadable storage: ") + e.what());
        return std::nullopt;
    }
}

std::string StorageServerModel::ToJsonText() const {
    return nlohmann::json(*this).dump();
}

}  // namespace Orl
