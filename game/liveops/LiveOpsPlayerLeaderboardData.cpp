/*
 * Converts the player's event placements between JSON text and rows. Both directions use the same
 * six keys, so a key renamed in one must be renamed in the other, or saved values read back as
 * defaults. List order is kept both ways.
 */
#include "game/liveops/LiveOpsPlayerLeaderboardData.h"

#include <nlohmann/json.hpp>

namespace Game::LiveOps {

// Entries that are not objects are skipped, while an object with missing or wrongly typed fields
// still gives a row with defaults for those fields.
std::vector<LiveOpsPlayerLeaderboardData> ParseLeaderboardRows(std::string_view text) {
    std::vector<LiveOpsPlayerLeaderboardData> rows;
    auto list = nlohmann::json::parse(text, nullptr, false);
    if (list.is_discarded() || !list.is_array()) return rows;
    auto num = [](const nlohmann::json& j, const char* k, int32_t fallback) {
        auto it = j.find(k);
        return it != j.end() && it->is_number_integer() ? it->get<int32_t>() : fallback;
    };
    for (const auto& j : list) {
        if (!j.is_object()) continue;
        LiveOpsPlayerLeaderboardData r;
        r.LiveOpsId = num(j, "LiveOpsId", 0);
        if (auto it = j.find("TableName"); it != j.end() && it->is_string())
            r.TableName = it->get<std::string>();
        r.TableId = num(j, "TableId", 0);
        // Rank and SkinId fall back to -1, not 0, matching the struct's own defaults.
        r.Rank = num(j, "Rank", -1);
        r.SkinId = num(j, "SkinId", -1);
        if (auto it = j.find("HasClaimed"); it != j.end() && it->is_boolean()) r.HasClaimed = it->get<bool>();
        rows.push_back(std::move(r));
    }
    return rows;
}

// An empty list is written as "[]", which reads back as no rows.
std::string LeaderboardRowsToJson(const std::vector<LiveOpsPlayerLeaderboardData>& rows) {
    auto list = nlohmann::json::array();
    for (const auto& r : rows)
        list.push_back({{"LiveOpsId", r.LiveOpsId},
                        {"TableName", r.TableName},
                        {"TableId", r.TableId},
                        {"Rank", r.Rank},
                        {"SkinId", r.SkinId},
                        {"HasClaimed", r.HasClaimed}});
    return list.dump();
}

}  // namespace Game::LiveOps
