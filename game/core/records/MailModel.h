#pragma once
// One mail of the player's mailbox, as the backend keeps it.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace Orl {

enum class MailType : int { Personal = 0, Global = 1, System = 2, ChangeLog = 3 };

class MailModel {
public:
    std::optional<std::string> MailId;
    std::optional<std::string> Title;
    std::optional<std::string> Desc;
    Orl::MailType MailType = Orl::MailType::Personal;
    // "yyyy/MM/dd HH:mm:ss", UTC.
    std::optional<std::string> StartDate;
    std::optional<std::string> EndDate;
    // Item-list text; empty for no reward.
    std::optional<std::string> LstRewards;
    bool IsRead = false;
    bool IsClaim = false;
    bool IsDelete = false;

    bool operator==(const MailModel&) const = default;
};

// Missing members keep their defaults; a member of the wrong type throws nlohmann::json::exception.
void to_json(nlohmann::json& j, const MailModel& mail);
void from_json(const nlohmann::json& j, MailModel& mail);

}  // namespace Orl
