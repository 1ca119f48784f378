#pragma once
// The player's mailbox as the backend keeps it (user data "MailInventory"): mails by id.
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/records/MailModel.h"

namespace Orl {

class MailInventoryServerModel {
public:
    std::map<std::string, MailModel> Mails;
    int32_t Limit = 0;

    bool operator==(const MailInventoryServerModel&) const = default;

    // None (logged) when the text is not a mailbox record.
    static std::optional<MailInventoryServerModel> FromJsonText(std::string_view text);
    std::string ToJsonText() const;
};

void to_json(nlohmann::json& j, const MailInventoryServerModel& box);
void from_json(const nlohmann::json& j, MailInventoryServerModel& box);

}  // namespace Orl
