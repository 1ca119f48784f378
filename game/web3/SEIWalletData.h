#pragma once
// The wallet account as the game's server reports it, and the wallet event and referral settings
// of title data. The server owns every value here; the client edits only the Progress of quest
// entries, for the screens to show a report at once (the next fetch brings the server's values).
// Records read from JSON follow the backend records' rule: absent or null members keep their
// defaults, a member of the wrong type makes the whole read fail.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/core/config/QuestProp.h"

namespace Orl::Config {
class ConfigQuilloQuestRecord;
}

namespace Game::Web3 {

struct SEIWalletDataEmail {
    std::string EmailAddress;
    std::string VerificationStatus;  // "Confirmed" once the address is verified
};

struct SEIWalletDataWallet {
    std::string WalletAddress;
    double Balance = 0;
};

struct SEIWalletDataPoints {
    float OSKREL = 0;  // the points balance
    float QUOR = 0;    // the token balance
};

struct SEIWalletReferee {
    std::string ID;
    float Vy = 0;  // points this friend earned for the player
};

struct SEIWalletQuestViewData {
    bool IsTitle = false;
    std::string TitleKey;
    int32_t ID = 0;
    int32_t Progress = 0;
    int32_t Target = 0;
    bool Claimed = false;

    // The design record of this quest; null when the table has none.
    Orl::Config::ConfigQuilloQuestRecord* record() const;
    // What the client credits for it; None without a record.
    Orl::Config::QuestProp prop() const;
};

struct SEIWalletQuest {
    int64_t Timestamp = 0;
    std::vector<SEIWalletQuestViewData> List;
};

struct SEIWalletData {
    std::optional<SEIWalletDataEmail> Email;
    std::optional<SEIWalletDataWallet> Wallet;
    std::optional<SEIWalletDataPoints> Points;
    std::string Referrer;  // kept as the server sent it; the client does not read it
    std::optional<std::vector<SEIWalletReferee>> Referees;
    std::optional<SEIWalletQuest> Quest;
};

struct ConfigSEIEventSingle {
    int32_t PositionUpper = 0;
    int32_t PositionLower = 0;
    std::string Reward;  // an item list ("100001_500;2_200")
};

struct ConfigSEIEvent {
    int32_t Season = 0;
    std::string StatisticName;  // the backend statistic of the event's leaderboard
    int64_t TsStartEvent = 0;   // UTC milliseconds since 1970
    int64_t TsEndPlayEvent = 0;
    int64_t TsEndEvent = 0;
    std::vector<ConfigSEIEventSingle> LeaderboardReward;
};

struct ConfigSEIReferral {
    float ReferralEarnPercent = 0;
    float ReferralEarnPoint = 0;
    float LowerReferralEarnPoint = 0;
};

void from_json(const nlohmann::json& j, SEIWalletDataEmail& v);
void from_json(const nlohmann::json& j, SEIWalletDataWallet& v);
void from_json(const nlohmann::json& j, SEIWalletDataPoints& v);
void from_json(const nlohmann::json& j, SEIWalletReferee& v);
void from_json(const nlohmann::json& j, SEIWalletQuestViewData& v);
void from_json(const nlohmann::json& j, SEIWalletQuest& v);
void from_json(const nlohmann::json& j, SEIWalletData& v);
void from_json(const nlohmann::json& j, ConfigSEIEventSingle& v);
void from_json(const nlohmann::json& j, ConfigSEIEvent& v);
void from_json(const nlohmann::json& j, ConfigSEIReferral& v);

}  // namespace Game::Web3
