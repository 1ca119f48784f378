// The live events' server side on each store: catches are checked before they count, the
// players' numbers in an event stay unique when fifty players race for them on two servers, the
// group boards rank real accounts, and the end-of-event prize is paid once, by the place on the
// event's own board. Clients cannot write the event statistics themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "server/LiveOpsFunctions.h"
#include "tests/server/backend/BackendTestSupport.h"

using namespace BackendTest;
using json = nlohmann::json;

namespace {

constexpr int64_t kEventStartMs = 1'800'000'000'000;  // 2027-01-15
constexpr int64_t kHour = 3600'000;

// Event 7 runs for a day with 5 groups; event 8 runs later.
const char* kConfig = R"([
  {"Id": 7, "StartTime": "2027-01-15T08:00:00Z", "EndTime": "2027-01-16T08:00:00Z", "LeaderboardSkin": 113,
   "LeaderboardSize": 50, "LeaderboardCount": 5, "Mascot": "Xmas"},
  {"Id": 8, "StartTime": "2027-02-01T00:00:00Z", "EndTime": "2027-02-02T00:00:00Z", "LeaderboardSkin": 114,
   "LeaderboardSize": 50, "LeaderboardCount": 1, "Mascot": 1}
])";

class LiveOpsFunctionsTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        server->SetTitleData("LiveOpsConfig", kConfig);
        now = kEventStartMs + kHour;  // an hour into event 7 (it starts at 08:00, this is 09:46)
        server->SetClock([this] { return now.load(); });
    }

    // Runs the function as a player's client would, again while the answer is the retryable fault.
    static json Call(BackendServer& s, const std::string& ticket, const std::string& name, const json& arg) {
        for (;;) {
            auto out = s.ExecuteFunction(ticket, name, arg, FunctionRoad::Cloud);
            if (out.Ok()) return *out.Value;
            if (out.Error.Code != static_cast<int>(BackendErrorCode::ServiceUnavailable))
                return json{{"__error", out.Error.Code}};
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    json Catch(const std::string& ticket, int eventId = 7, int poison = 1) {
        return Call(*server, ticket, "LiveOpsReportCatch", {{"LiveOpsId", eventId}, {"Poison", poison}});
    }
    std::string Ticket(const std::string& device) {
        auto out = server->LoginWithCustomId(device, true, {});
        EXPECT_TRUE(out.Ok());
        return out.Ok() ? out.Value->SessionTicket : std::string();
    }

    std::atomic<int64_t> now{0};
};

}  // namespace

MOORVALE_ON_EVERY_STORE(LiveOpsFunctionsTest);

TEST_P(LiveOpsFunctionsTest, ACatchCountsOnlyWhileTheEventRunsWithPoisonAndNoFasterThanASpray) {
    const auto ticket = Ticket("device-1");
    auto first = Catch(ticket);
    ASSERT_EQ(first.value("Error", "?"), "") << first.dump();
    EXPECT_EQ(first["Points"], 1);
    EXPECT_EQ(first["TableId"], 1) << "the first player of the event";
    EXPECT_EQ(first["TableName"], "LiveOpsLeaderboard_7_1");

    struct Refusal {
        const char* what;
        int64_t atMs;
        json arg;
        const char* error;
    };
    const Refusal refusals[] = {
        {"a second catch a second later",
         now + 1000,
         {{"LiveOpsId", 7}, {"Poison", 1}},
         "Catches come too fast"},
        {"a catch without poison", now + 10'000, {{"LiveOpsId", 7}, {"Poison", 0}}, "No poison held"},
        {"a catch of an event not yet begun",
         now + 20'000,
         {{"LiveOpsId", 8}, {"Poison", 3}},
         "Event is not running"},
        {"a catch of an unknown event",
         now + 30'000,
         {{"LiveOpsId", 99}, {"Poison", 3}},
         "Event is not running"},
        {"a catch after the end",
         kEventStartMs + 24 * kHour + 60'000,  // a minute past the end, the session still valid
         {{"LiveOpsId", 7}, {"Poison", 3}},
         "Event is not running"},
        {"a report without its event", now + 40'000, {{"Poison", 3}}, "LiveOpsId is required"},
    };
    const int64_t start = now;
    for (const auto& r : refusals) {
        now = r.atMs;
        EXPECT_EQ(Call(*server, ticket, "LiveOpsReportCatch", r.arg).value("Error", ""), r.error) << r.what;
        now = start;
    }
    // Refusals count nothing: the next good catch is the second point.
    now = start + 4000;
    EXPECT_EQ(Catch(ticket)["Points"], 2);
}

TEST_P(LiveOpsFunctionsTest, ClientsCannotWriteEventStatisticsOrNamesTheGameRefuses) {
    SignIn("device-1");
    Captured<Empty> write;
    backend->UpdatePlayerStatistics({{"LiveOpsLeaderboard_7_1", 9999}}, write.Ok(), write.Err());
    DrainFrames();
    ASSERT_TRUE(write.error.has_value()) << "a forged score report is refused";
    Captured<Empty> master;
    backend->UpdatePlayerStatistics({{"Level", 3}, {"LiveOpsMasterLeaderboard_7", 1}}, master.Ok(),
                                    master.Err());
    DrainFrames();
    EXPECT_TRUE(master.error.has_value()) << "the whole update is refused, also its other statistics";
    Captured<std::vector<StatisticValue>> stats;
    backend->GetPlayerStatistics({}, stats.Ok(), stats.Err());
    DrainFrames();
    ASSERT_TRUE(stats.value.has_value());
    EXPECT_TRUE(stats.value->empty());

    struct Name {
        const char* name;
        bool accepted;
    };
    for (const Name n : {Name{"ab", false}, Name{"abcdefghijklmnopqrstu", false}, Name{"two words", false},
                         Name{"<b>bold</b>", false}, Name{"ab_c", true}, Name{"A.b-9", true}}) {
        Captured<std::string> set;
        backend->UpdateUserTitleDisplayName(n.name, set.Ok(), set.Err());
        DrainFrames();
        EXPECT_EQ(set.value.has_value(), n.accepted) << n.name;
    }
}

TEST_P(LiveOpsFunctionsTest, FiftyPlayersRacingOnTwoServersGetDistinctNumbersAndGroups) {
    auto second = OpenSecondServer();
    // The second process keeps the same calendar and title data as the first.
    second->SetClock([this] { return now.load(); });
    second->SetTitleData("LiveOpsConfig", kConfig);
    std::vector<std::string> tickets;
    for (int i = 0; i < 50; ++i) tickets.push_back(Ticket("racer-" + std::to_string(i)));

    std::vector<json> answers(50);
    std::vector<std::thread> racers;
    for (int i = 0; i < 50; ++i)
        racers.emplace_back([&, i] {
            answers[static_cast<size_t>(i)] = Call(i % 2 ? *second : *server, tickets[static_cast<size_t>(i)],
                                                   "LiveOpsReportCatch", {{"LiveOpsId", 7}, {"Poison", 1}});
        });
    for (auto& t : racers) t.join();

    std::set<int> numbers;
    std::map<std::string, int> perGroup;
    for (const auto& a : answers) {
        ASSERT_EQ(a.value("Error", "?"), "") << a.dump();
        const int id = a["TableId"];
        numbers.insert(id);
        EXPECT_EQ(a["TableName"], "LiveOpsLeaderboard_7_" + std::to_string(id % 5));
        ++perGroup[a["TableName"].get<std::string>()];
    }
    EXPECT_EQ(numbers.size(), 50u) << "no two players share a number";
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 50);
    for (const auto& [group, count] : perGroup) EXPECT_EQ(count, 10) << group;

    // A player keeps the number across catches.
    now += 5000;
    const auto again = Catch(tickets[0]);
    EXPECT_EQ(again["TableId"], answers[0]["TableId"]);
    EXPECT_EQ(again["Points"], 2);
}

TEST_P(LiveOpsFunctionsTest, TwoHundredPlayersAreRankedOnTheirGroupAndPaidByThatPlaceOnce) {
    // One group, so that every player meets every other.
    server->SetTitleData("LiveOpsConfig", R"([{"Id": 7, "StartTime": "2027-01-15T08:00:00Z",
        "EndTime": "2027-01-16T08:00:00Z", "LeaderboardSkin": 113, "LeaderboardSize": 50,
        "LeaderboardCount": 1}])");
    std::vector<std::string> tickets;
    std::vector<std::string> ids;
    for (int i = 0; i < 200; ++i) {
        auto out = server->LoginWithCustomId("player-" + std::to_string(i), true, {});
        ASSERT_TRUE(out.Ok());
        tickets.push_back(out.Value->SessionTicket);
        ids.push_back(out.Value->PlayFabId);
    }
    // Player i catches i % 7 + 1 bugs, four seconds apart.
    for (int round = 0; round < 7; ++round) {
        for (int i = 0; i < 200; ++i)
            if (i % 7 + 1 > round) {
                ASSERT_EQ(Catch(tickets[static_cast<size_t>(i)]).value("Error", "?"), "");
                now += 1;  // one after the other: equal scores rank by who reached them first
            }
        now += 4000;
    }
    auto board = server->GetLeaderboard(tickets[0], "LiveOpsLeaderboard_7_0", 0, 100);
    ASSERT_TRUE(board.Ok());
    ASSERT_EQ(board.Value->size(), 100u);
    for (size_t p = 0; p < board.Value->size(); ++p) {
        EXPECT_EQ((*board.Value)[p].Position, static_cast<int>(p));
        if (p) EXPECT_LE((*board.Value)[p].StatValue, (*board.Value)[p - 1].StatValue);
    }
    // Seven points: players 6, 13, 20, ...; the first to reach them leads.
    EXPECT_EQ((*board.Value)[0].StatValue, 7);
    EXPECT_EQ((*board.Value)[0].PlayFabId, ids[6]);

    EXPECT_EQ(Call(*server, tickets[6], "LiveOpsClaimPrize", {{"LiveOpsId", 7}}).value("Error", ""),
              "Event has not ended");
    now = kEventStartMs + 24 * kHour + 60'000;  // a minute past the end, the sessions still valid
    const auto leader = Call(*server, tickets[6], "LiveOpsClaimPrize", {{"LiveOpsId", 7}});
    ASSERT_EQ(leader.value("Error", "?"), "") << leader.dump();
    EXPECT_EQ(leader["Rank"], 0);
    EXPECT_EQ(leader["Place"], 1);
    EXPECT_EQ(leader["SkinId"], 113) << "first place earns the event's skin";
    EXPECT_EQ(leader["Prizes"], "2_500;3_50");
    EXPECT_EQ(Call(*server, tickets[6], "LiveOpsClaimPrize", {{"LiveOpsId", 7}}).value("Error", ""),
              "Prize already paid");

    const auto second = Call(*server, tickets[13], "LiveOpsClaimPrize", {{"LiveOpsId", 7}});
    EXPECT_EQ(second["Place"], 2);
    EXPECT_EQ(second["SkinId"], -1);
    // One point: far down the board, past its fetched size.
    const auto last = Call(*server, tickets[0], "LiveOpsClaimPrize", {{"LiveOpsId", 7}});
    EXPECT_EQ(last["Rank"], 50);
    EXPECT_EQ(last["Place"], 4);
    EXPECT_EQ(last["Prizes"], "2_50;3_5");

    const auto stranger = Ticket("never-caught");
    EXPECT_EQ(Call(*server, stranger, "LiveOpsClaimPrize", {{"LiveOpsId", 7}}).value("Error", ""),
              "Not on this event's leaderboard");
}
