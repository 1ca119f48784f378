/*
 * Reads a page of the event's ranking, or the rows around the signed-in player, from the hosted
 * backend's statistic leaderboard and turns each backend row into a ranked entry. Both requests
 * give the backend a callback that converts the rows and passes them to onAnswer, while a failure
 * goes straight to onError. Nothing is kept between calls.
 */
#include "game/web3/SEIEventLeaderboard.h"

#include <algorithm>
#include <charconv>

#include "game/core/config/OrlDefine.h"
#include "platform/backend/IHostedBackend.h"

namespace Game::Web3 {

namespace {

// The whole text has to be a number: "12.5" gives 12.5, while "12x", an empty string or a value
// too large for a float gives 0. The index is checked first, so a row with a single column is
// fine.
float Column(const std::vector<std::string>& scores, size_t index) {
    if (index >= scores.size()) return 0.f;
    const std::string& text = scores[index];
    float value = 0.f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0.f;
}

GetSEIEventLeaderboardResponse Answer(const std::vector<Platform::Backend::LeaderboardEntry>& entries) {
    GetSEIEventLeaderboardResponse answer;
    answer.Rankings.reserve(entries.size());
    for (const auto& e : entries) answer.Rankings.push_back(SEIEventLeaderboardEntry::From(e));
    return answer;
}

}  // namespace

// With "12" in the first column and half of VyPointsDecimal in the second, the result is 12.5.
float SEIEventLeaderboardEntry::Points() const {
    return Column(Scores, 0) + Column(Scores, 1) / Orl::OrlDefine::VyPointsDecimal;
}

SEIEventLeaderboardEntry SEIEventLeaderboardEntry::From(const Platform::Backend::LeaderboardEntry& entry) {
    SEIEventLeaderboardEntry out;
    // The backend counts places from 0; a negative place from a broken answer shows as first.
    out.Rank = std::max(0, entry.Position) + 1;
    out.Entity.Id = entry.PlayFabId;
    // The server keeps the event's points whole, so the fraction column is always 0.
    out.Scores = {std::to_string(entry.StatValue), "0"};
    out.DisplayName = entry.DisplayName;
    return out;
}

void GetLeaderboard(Platform::Backend::IHostedBackend& backend, const GetSEIEventLeaderboardRequest& request,
                    SEIEventLeaderboardAnswer onAnswer, SEIEventLeaderboardError onError) {
    backend.GetLeaderboard(
        request.LeaderboardName, 0, request.PageSize,
        [onAnswer = std::move(onAnswer)](const std::vector<Platform::Backend::LeaderboardEntry>& entries) {
            // An empty onAnswer drops the rows; calling it unchecked would throw
            // std::bad_function_call.
            if (onAnswer) onAnswer(Answer(entries));
        },
        std::move(onError));
}

void GetLeaderboardAroundEntity(Platform::Backend::IHostedBackend& backend,
                                const GetSEIEventLeaderboardAroundEntityRequest& request,
                                SEIEventLeaderboardAnswer onAnswer, SEIEventLeaderboardError onError) {
    // A request for 0 or fewer entries is raised to 1, the player's own row.
    backend.GetLeaderboardAroundPlayer(
        request.LeaderboardName, std::max(1, request.MaxSurroundingEntries),
        [onAnswer = std::move(onAnswer)](const std::vector<Platform::Backend::LeaderboardEntry>& entries) {
            if (onAnswer) onAnswer(Answer(entries));
        },
        std::move(onError));
}

}  // namespace Game::Web3
