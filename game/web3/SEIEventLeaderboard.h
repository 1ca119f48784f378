#pragma once
// The wallet event's leaderboard as the hub reads it: pages of ranked entries, each with its
// player's entity and its score columns (whole points, then the fraction in units of
// 1 / OrlDefine::VyPointsDecimal), read over the backend's statistic leaderboards.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/BackendTypes.h"

namespace Platform::Backend {
class IHostedBackend;
}

namespace Game::Web3 {

struct SEIEventEntityKey {
    std::string Id;
};

struct SEIEventLeaderboardEntry {
    int Rank = 1;  // 1 is first
    SEIEventEntityKey Entity;
    std::vector<std::string> Scores;
    std::optional<std::string> DisplayName;

    // The points of the two score columns, summed as the row shows them; a missing or unreadable
    // column counts as 0.
    float Points() const;
    // An entry of the backend's statistic board (places from 0, whole points only).
    static SEIEventLeaderboardEntry From(const Platform::Backend::LeaderboardEntry& entry);
};

struct GetSEIEventLeaderboardRequest {
    std::string LeaderboardName;
    int PageSize = 100;
};

struct GetSEIEventLeaderboardAroundEntityRequest {
    std::string LeaderboardName;
    int MaxSurroundingEntries = 1;
};

struct GetSEIEventLeaderboardResponse {
    std::vector<SEIEventLeaderboardEntry> Rankings;
};

using SEIEventLeaderboardAnswer = std::function<void(const GetSEIEventLeaderboardResponse&)>;
using SEIEventLeaderboardError = std::function<void(const Platform::Backend::BackendError&)>;

// The top of the current version, in the order received.
void GetLeaderboard(Platform::Backend::IHostedBackend& backend, const GetSEIEventLeaderboardRequest& request,
                    SEIEventLeaderboardAnswer onAnswer, SEIEventLeaderboardError onError);
// The signed-in player's neighbourhood: with one entry asked for, the player's own.
void GetLeaderboardAroundEntity(Platform::Backend::IHostedBackend& backend,
                                const GetSEIEventLeaderboardAroundEntityRequest& request,
                                SEIEventLeaderboardAnswer onAnswer, SEIEventLeaderboardError onError);

}  // namespace Game::Web3
