// The event rows of the title data as both the client and the server read them, the stored
// leaderboard rows, the event statistics' names and the display-name rule.
#include <gtest/gtest.h>

#include "game/liveops/ConfigLiveOpsAssets.h"
#include "game/liveops/LiveOpsPlayFabRecord.h"
#include "game/liveops/LiveOpsPlayerLeaderboardData.h"

using namespace Game::LiveOps;

// Checks the text formats around live events: dates, configuration rows, mascot assets, board
// names, display names and stored leaderboard rows. Each test passes literal input to a parsing,
// lookup or naming function and compares the result, with no fixture or shared state. Together
// they separate input that is refused outright from input that is kept with a fallback value.
TEST(LiveOpsRecord, JsonDateTimesReadAsUnixSeconds) {
    struct Case {
        const char* text;
        std::optional<int64_t> seconds;
    };
    // A missing zone reads as UTC and an offset is subtracted, so 02:00 at +02:00 is midnight UTC.
    // The time 01:02:03.250 adds 3600 + 120 + 3 = 3723 and drops the fraction. Month 13 and
    // trailing text give no value.
    const Case cases[] = {
        {"2026-12-14T00:00:00Z", 1797206400},
        {"2026-12-14T00:00:00", 1797206400},
        {"2026-12-14T01:02:03.250Z", 1797206400 + 3723},
        {"2026-12-14T02:00:00+02:00", 1797206400},
        {"2026-12-14", 1797206400},
        {"2026-13-01T00:00:00Z", std::nullopt},
        {"14/12/2026", std::nullopt},
        {"2026-12-14T00:00:00Zjunk", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseJsonDateTime(c.text), c.seconds) << c.text;
}

TEST(LiveOpsRecord, RowsKeepTheirOrderAndUnreadableOnesAreLeftOut) {
    const auto rows = ParseLiveOpsConfig(R"([
        {"Id": 3, "StartTime": "2026-01-01T00:00:00Z", "EndTime": "2026-01-02T00:00:00Z", "Mascot": "Xmas",
         "LeaderboardCount": 0, "LeaderboardSize": 50, "OfferSkin": 12},
        {"Id": 4, "StartTime": "not a date", "EndTime": "2026-01-02T00:00:00Z"},
        {"Id": 2, "StartTime": "2026-02-01T00:00:00Z", "EndTime": "2026-02-02T00:00:00Z", "Mascot": 6},
        {"Id": 5, "StartTime": "2026-02-01T00:00:00Z", "EndTime": "2026-02-02T00:00:00Z", "Mascot": "../../etc"}
    ])");
    ASSERT_TRUE(rows);
    // The row with the unreadable start is dropped, leaving Ids 3, 2 and 5 in input order, not
    // sorted. Index 2 below is therefore Id 5, kept despite its unknown mascot.
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[0].Id, 3);
    EXPECT_EQ((*rows)[0].Mascot, LiveOpsMascot::Xmas);
    EXPECT_EQ((*rows)[0].LeaderboardCount, 1) << "a group count below one reads as one";
    EXPECT_EQ((*rows)[0].OfferSkin, 12);
    EXPECT_EQ((*rows)[0].RewardSkin, -1) << "a missing skin is none";
    // A mascot may be given by name or by number; here 6 reads as Valentine.
    EXPECT_EQ((*rows)[1].Mascot, LiveOpsMascot::Valentine);
    EXPECT_EQ((*rows)[2].Mascot, LiveOpsMascot::None) << "an unknown mascot names no asset";
    EXPECT_EQ(KnownLiveOpsAssets((*rows)[2].Mascot), nullptr);
    // Text that is not a complete array fails as a whole, unlike a single bad row, which is
    // skipped.
    EXPECT_FALSE(ParseLiveOpsConfig("{}"));
    EXPECT_FALSE(ParseLiveOpsConfig("[{"));

    const auto& row = (*rows)[0];
    EXPECT_TRUE(row.IsRunningAt(row.StartTime));
    // Both ends of the running span are inclusive, so HasEndedAt is not the opposite of
    // IsRunningAt.
    EXPECT_TRUE(row.IsRunningAt(row.EndTime));
    EXPECT_TRUE(row.HasEndedAt(row.EndTime)) << "the last second is both";
    EXPECT_FALSE(row.IsRunningAt(row.StartTime - 1));
    EXPECT_FALSE(row.HasEndedAt(row.StartTime - 1));
}

TEST(LiveOpsRecord, EveryKnownMascotHasItsOwnAssetsAndNoneHasNone) {
    EXPECT_EQ(KnownLiveOpsAssets(LiveOpsMascot::None), nullptr);
    // A number outside the known mascots gives null too, so callers must check before
    // dereferencing.
    EXPECT_EQ(KnownLiveOpsAssets(static_cast<LiveOpsMascot>(42)), nullptr);
    const auto* xmas = KnownLiveOpsAssets(LiveOpsMascot::Xmas);
    ASSERT_NE(xmas, nullptr);
    EXPECT_EQ(xmas->LiveOpsCatchingObjectModel, "Prefab/LiveOps/Bug_Xmas");
    EXPECT_NE(KnownLiveOpsAssets(LiveOpsMascot::Mouse)->LiveOpsCatchingObjectModel,
              xmas->LiveOpsCatchingObjectModel);
}

TEST(LiveOpsRecord, BoardNamesAndDisplayNames) {
    // The group index is 12 % 5 = 2, which becomes the suffix after the event id.
    EXPECT_EQ(LiveOpsGroupBoardName(7, 12 % 5), "LiveOpsLeaderboard_7_2");
    EXPECT_EQ(LiveOpsMasterBoardName(7), "LiveOpsMasterLeaderboard_7");
    struct Name {
        const char* name;
        bool valid;
    };
    // Lengths 3 and 20 pass while 2 and 21 fail. Spaces, angle brackets and non-ASCII bytes are
    // refused; underscore, dot and hyphen are accepted.
    for (const Name n :
         {Name{"ab", false}, Name{"abc", true}, Name{"ab_c", true}, Name{"A.b-9", true}, Name{"a b c", false},
          Name{"<color=red>x</color>", false}, Name{"12345678901234567890", true},
          Name{"123456789012345678901", false}, Name{"n\xc3\xa4me", false}})
        EXPECT_EQ(IsValidDisplayName(n.name), n.valid) << n.name;
}

TEST(LiveOpsRecord, LeaderboardRowsRoundTripAndBadTextReadsAsNone) {
    // The second row carries -1 values and an unclaimed flag, so the round trip covers negatives
    // and both flag states.
    const std::vector<LiveOpsPlayerLeaderboardData> rows = {{3, "LiveOpsLeaderboard_3_1", 9, 2, 107, true},
                                                            {4, "LiveOpsLeaderboard_4_0", 12, -1, -1, false}};
    EXPECT_EQ(ParseLeaderboardRows(LeaderboardRowsToJson(rows)), rows);
    EXPECT_TRUE(ParseLeaderboardRows("").empty());
    EXPECT_TRUE(ParseLeaderboardRows("{\"LiveOpsId\": 3}").empty());
    // A row with only its id is kept, and the absent fields take their defaults.
    const auto partial = ParseLeaderboardRows(R"([{"LiveOpsId": 5}])");
    ASSERT_EQ(partial.size(), 1u);
    EXPECT_EQ(partial[0].Rank, -1) << "a rank not yet known";
    EXPECT_FALSE(partial[0].HasClaimed);
}
