/*
 * Answers a player's two live event calls: counting a catch while the event runs, and handing out
 * the prize of a place once it has ended. Both look the event up in the title data and derive the
 * player's group board from the number held in the master statistic, so a claim reads the board on
 * which the catches were counted. The first accepted catch hands out that number, and a claim
 * without it is refused. The prize texts are read once, at registration, and shared by the claims
 * that follow.
 */
#include "server/LiveOpsFunctions.h"

#include <memory>
#include <optional>

#include "game/core/config/ConfigLiveOps.h"
#include "game/core/config/OrlDefine.h"
#include "game/core/data/OrlItemUtils.h"
#include "game/liveops/LiveOpsPlayFabRecord.h"
#include "platform/engine/Log.h"

namespace Server {

namespace {

using namespace Server::Backend;
using Game::LiveOps::LiveOpsPlayFabRecord;
using json = nlohmann::json;

// Missing title data, a config that does not parse and an unknown id all come back as none, so the
// callers refuse the three cases alike.
std::optional<LiveOpsPlayFabRecord> FindEvent(FunctionContext& ctx, int eventId) {
    auto text = ctx.TitleData("LiveOpsConfig");
    if (!text) return std::nullopt;
    auto rows = Game::LiveOps::ParseLiveOpsConfig(*text);
    if (!rows) return std::nullopt;
    for (const auto& r : *rows)
        if (r.Id == eventId) return r;
    return std::nullopt;
}

int EventIdOf(const json& arg) {
    if (!arg.is_object() || !arg.contains("LiveOpsId") || !arg["LiveOpsId"].is_number_integer())
        throw FunctionError("LiveOpsId is required");
    return arg["LiveOpsId"].get<int>();
}

std::string CatchKey(int eventId) {
    return "LiveOpsCatch_" + std::to_string(eventId);
}

struct PrizeTable {
    // Item-list texts of places 1 to 4 (index 0 unused).
    std::string Prizes[5];
};

json ReportCatch(FunctionContext& ctx, const json& arg) {
    const int eventId = EventIdOf(arg);
    const auto event = FindEvent(ctx, eventId);
    const int64_t nowSeconds = ctx.NowMs / 1000;
    if (!event || !event->IsRunningAt(nowSeconds)) throw FunctionError("Event is not running");
    if (!arg.contains("Poison") || !arg["Poison"].is_number_integer() || arg["Poison"].get<int64_t>() < 1)
        throw FunctionError("No poison held");

    // A stored value that is not an object is replaced by an empty one, and a LastMs of 0 stands
    // for no catch yet, so the first report skips the interval check.
    auto record = ctx.GetJson(ctx.PlayerId, DataScope::Internal, CatchKey(eventId)).value_or(json::object());
    if (!record.is_object()) record = json::object();
    const int64_t last = record.value("LastMs", int64_t(0));
    // A report 2999 ms after the last accepted one is refused, one after 3000 ms passes. The throw
    // comes before LastMs is written, so refused reports do not extend the wait.
    if (last != 0 && ctx.NowMs - last < LiveOpsFunctions::kMinCatchIntervalMs)
        throw FunctionError("Catches come too fast");

    const auto master = Game::LiveOps::LiveOpsMasterBoardName(eventId);
    auto tableId = ctx.Statistic(ctx.PlayerId, master);
    if (!tableId) {
        // The store's write transaction makes this read and the write one step: a racing player
        // either sees this number taken or makes the whole call run again.
        tableId = ctx.MaxStatistic(master).value_or(0) + 1;
        ctx.SetStatistic(ctx.PlayerId, master, *tableId);
    }
    // With 3 boards, number 7 goes to board 1. ClaimPrize repeats this sum, so changing an event's
    // LeaderboardCount after catches were counted would send players to other boards (7 of 4 is
    // board 3).
    const int group = static_cast<int>(*tableId % event->LeaderboardCount);
    const auto board = Game::LiveOps::LiveOpsGroupBoardName(eventId, group);
    const int64_t points = ctx.Statistic(ctx.PlayerId, board).value_or(0) + 1;
    ctx.SetStatistic(ctx.PlayerId, board, points);
    record["LastMs"] = ctx.NowMs;
    record["Points"] = points;
    ctx.SetJson(ctx.PlayerId, DataScope::Internal, CatchKey(eventId), record);
    return json{{"Error", ""}, {"Points", points}, {"TableName", board}, {"TableId", *tableId}};
}

json ClaimPrize(const PrizeTable& table, FunctionContext& ctx, const json& arg) {
    const int eventId = EventIdOf(arg);
    const auto event = FindEvent(ctx, eventId);
    if (!event || !event->HasEndedAt(ctx.NowMs / 1000)) throw FunctionError("Event has not ended");
    const auto tableId = ctx.Statistic(ctx.PlayerId, Game::LiveOps::LiveOpsMasterBoardName(eventId));
    if (!tableId) throw FunctionError("Not on this event's leaderboard");
    const auto key = "LiveOpsPrize_" + std::to_string(eventId);
    // The presence of the key is what marks the prize as paid; the time stored under it is not
    // read here.
    if (ctx.GetData(ctx.PlayerId, DataScope::Internal, key)) throw FunctionError("Prize already paid");

    const auto board =
        Game::LiveOps::LiveOpsGroupBoardName(eventId, static_cast<int>(*tableId % event->LeaderboardCount));
    // A place beyond the fetched page counts as the page's size, as the client shows it.
    int rank = ctx.Position(ctx.PlayerId, board).value_or(event->LeaderboardSize);
    if (rank >= event->LeaderboardSize) rank = event->LeaderboardSize;
    // Ranks count from 0: rank 0 is place 1 and rank 3 is place 4. Anything further down, such as
    // rank 50, also takes the prize text of place 4.
    const int place = rank >= 0 && rank <= 3 ? rank + 1 : 4;
    const int skin = place == 1 ? event->LeaderboardSkin : -1;
    ctx.SetData(ctx.PlayerId, DataScope::Internal, key, std::to_string(ctx.NowMs));
    return json{{"Error", ""},    {"Rank", rank},      {"Place", place}, {"Prizes", table.Prizes[place]},
                {"SkinId", skin}, {"TableName", board}};
}

PrizeTable LoadPrizes(const std::filesystem::path& contentDir) {
    PrizeTable out;
    Orl::Config::ConfigLeaderboardLiveOps config;
    try {
        config.LoadFromFilePath(contentDir / "Configs" / "ConfigLeaderboardRewards.tsv");
    } catch (const std::exception& e) {
        Platform::Debug::LogError(std::string("[LiveOps] the prize table could not be read: ") + e.what());
        // A table that cannot be read leaves all prize texts empty, and registration still goes
        // on.
        return out;
    }
    for (int place = 1; place <= 4; ++place)
        if (auto* r = config.GetByRank(place)) out.Prizes[place] = r->Prizes;
    return out;
}

}  // namespace

void LiveOpsFunctions::Register(BackendServer& server, const std::filesystem::path& contentDir) {
    server.ReserveStatisticPrefix(std::string(Orl::OrlDefine::LiveOpsLeaderboardName));
    server.ReserveStatisticPrefix(std::string(Orl::OrlDefine::LiveOpsMasterLeaderboardName));
    server.SetDisplayNameRule(
        [](const std::string& name) { return Game::LiveOps::IsValidDisplayName(name); });
    server.RegisterFunction("LiveOpsReportCatch", FunctionRoad::Cloud, false, ReportCatch);
    // The handler outlives this call, so it holds a share of the table. A changed prize file takes
    // effect only when Register runs again.
    auto prizes = std::make_shared<PrizeTable>(LoadPrizes(contentDir));
    server.RegisterFunction(
        "LiveOpsClaimPrize", FunctionRoad::Cloud, false,
        [prizes](FunctionContext& c, const json& a) { return ClaimPrize(*prizes, c, a); });
}

}  // namespace Server
