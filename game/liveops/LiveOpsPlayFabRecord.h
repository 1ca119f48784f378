#pragma once
// One event row of the title data's "LiveOpsConfig" list, and the reader of that list. The client's
// polling loop and the server's catch and prize checks read the rows with the same reader, so both
// sides agree on when an event runs.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/liveops/LiveOpsMascot.h"

namespace Game::LiveOps {

struct LiveOpsPlayFabRecord {
    int32_t Id = 0;
    // Unix seconds (UTC) of the row's JSON date-times.
    int64_t StartTime = 0;
    int64_t EndTime = 0;
    int32_t RewardSkin = -1;
    int32_t RewardMount = -1;
    int32_t OfferSkin = -1;
    int32_t LeaderboardSkin = -1;
    int32_t LeaderboardSize = 0;
    int32_t LeaderboardCount = 1;
    LiveOpsMascot Mascot = LiveOpsMascot::None;

    bool IsRunningAt(int64_t utcSeconds) const { return StartTime <= utcSeconds && utcSeconds <= EndTime; }
    bool HasEndedAt(int64_t utcSeconds) const { return StartTime <= utcSeconds && EndTime <= utcSeconds; }
};

// A JSON date-time ("2026-12-14T00:00:00Z", fraction and offset allowed) in Unix seconds; none
// when it is not one.
std::optional<int64_t> ParseJsonDateTime(std::string_view text);

// The rows of a "LiveOpsConfig" value in list order; none when the text is not a JSON list of
// rows. A row without a readable Id, StartTime or EndTime is left out (and logged); a
// LeaderboardCount below 1 reads as 1, so the group of a player is always defined.
std::optional<std::vector<LiveOpsPlayFabRecord>> ParseLiveOpsConfig(std::string_view json);

// The mascot of a number or a member name; none for anything else.
std::optional<LiveOpsMascot> ParseLiveOpsMascot(std::string_view nameOrNumber);

// The statistics of an event: the group board of group g and the master statistic that hands out
// the players' numbers.
std::string LiveOpsGroupBoardName(int eventId, int group);
std::string LiveOpsMasterBoardName(int eventId);

// A display name a player may choose: 3 to 20 characters of letters, digits, '_', '.' and '-'.
// The rewards popup and the server apply the same rule.
bool IsValidDisplayName(std::string_view name);

}  // namespace Game::LiveOps
