#pragma once
// The player's placement in one event, one row per event, oldest first, stored as a JSON list.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Game::LiveOps {

struct LiveOpsPlayerLeaderboardData {
    int32_t LiveOpsId = 0;
    std::string TableName;
    int32_t TableId = 0;
    int32_t Rank = -1;
    int32_t SkinId = -1;
    bool HasClaimed = false;

    bool operator==(const LiveOpsPlayerLeaderboardData&) const = default;
};

// The stored list; an unreadable text reads as no rows.
std::vector<LiveOpsPlayerLeaderboardData> ParseLeaderboardRows(std::string_view json);
std::string LeaderboardRowsToJson(const std::vector<LiveOpsPlayerLeaderboardData>& rows);

}  // namespace Game::LiveOps
