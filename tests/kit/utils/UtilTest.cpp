/*
 * Tests text parsing and formatting, colours, small geometry and date conversions through literal
 * inputs and results. Parsers here drop bad input or return a default instead of throwing, so many
 * cases mix good and broken parts. Most date tests use fixed dates; where the current time
 * matters, a scripted clock is put into DateUtils::Clock and reset afterwards, or the expected
 * value is built from today's date.
 */
#include <gtest/gtest.h>

#include "kit/utils/DateUtils.h"
#include "kit/utils/ZoUtils.h"
#include "tests/kit/utils/ScriptedClock.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Dask::Utils::DateTime;
using Dask::Utils::DateTimeKind;
using Dask::Utils::DateUtils;
using Dask::Utils::TimeSpan;

TEST(ZoUtilsTest, ListAndMapTextsParseWhatIsWholeAndSkipTheRest) {
    EXPECT_EQ(ZoUtils::ParseStringToListInt("1;x;;3", ';'), (std::vector<int>{1, 3}));
    EXPECT_TRUE(ZoUtils::ParseStringToListInt("", ';').empty());
    EXPECT_EQ(ZoUtils::ParseStringToListLong("9000000000_2_99999999999999999999", '_'),
              (std::vector<int64_t>{9000000000LL, 2}));
    // 2147483648 is one more than a 32-bit int holds; the entry is dropped, not wrapped to a
    // negative number.
    EXPECT_EQ(ZoUtils::ParseStringToListInt("2147483648;5", ';'), (std::vector<int>{5}))
        << "out of 32-bit range";
    EXPECT_EQ(ZoUtils::ParseStringToList("a;;b;", ';'), (std::vector<std::string>{"a", "b"}));
    // "2_x" has no number and "3_4_1" has three fields, so both are skipped. Key 1 occurs twice
    // and the later 7 replaces the 5.
    EXPECT_EQ(ZoUtils::ParseStringToDicInt("1_5;2_x;3_4_1;1_7"), (std::map<int, int>{{1, 7}}));
    // Keys are positions, so the empty middle part is kept; dropping it would move "b" to key 1.
    EXPECT_EQ(ZoUtils::ParseRewardPerTurn("a||b"), (std::map<int, std::string>{{0, "a"}, {1, ""}, {2, "b"}}));
    EXPECT_EQ(ZoUtils::ParseListToString(std::vector<int>{4, 8, 15}, '_'), "4_8_15");
    EXPECT_EQ(ZoUtils::ParseListToString(std::vector<int>{4}, '_'), "4");
}

TEST(ZoUtilsTest, TextsColoursAndGeometry) {
    struct HMS {
        int seconds, format;
        const char* text;
    };
    // Format 1 writes units with a trailing space and leaves out zero parts, so 0 seconds gives an
    // empty text. Format 0 writes colons and shows hours once there are any. The unknown format 2
    // gives an empty text.
    for (const HMS& c :
         {HMS{59, 1, "59s "}, HMS{3600, 1, "1h "}, HMS{3660, 1, "1h 1m "}, HMS{3600, 0, "01:00:00"},
          HMS{59, 0, "00:59"}, HMS{3725, 0, "01:02:05"}, HMS{0, 1, ""}, HMS{5, 2, ""}})
        EXPECT_EQ(ZoUtils::SecondsToHMS(c.seconds, c.format), c.text) << c.seconds << "/" << c.format;
    // 1500 is 1440 + 60 + 0, and here the zero minutes are written.
    EXPECT_EQ(ZoUtils::MinutesToDHM(1500), "1d 1h 0m ");
    EXPECT_EQ(ZoUtils::MinutesToDHM(59), "59m ");
    EXPECT_EQ(ZoUtils::CropString("abcdefgh", 4), "abcd...");
    // Seven characters stay whole although the limit is 4: cropping would give four plus three
    // dots, which is no shorter.
    EXPECT_EQ(ZoUtils::CropString("abcdefg", 4), "abcdefg");

    const Platform::Color orange = ZoUtils::HexToColor("#FF8000", 255);
    EXPECT_FLOAT_EQ(orange.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(orange.b, 0);
    EngineTest::LogCapture log;
    const Platform::Color bad = ZoUtils::HexToColor("#GG0000", 255);
    EXPECT_EQ(bad.r, 1);
    EXPECT_EQ(bad.g, 1);
    EXPECT_FALSE(log.errors.empty());
    // The alpha of 10 does not appear in the text.
    EXPECT_EQ(ZoUtils::ColorToHex(Platform::Color32(255, 128, 0, 10)), "#FF8000");
    // Equal bounds leave one possible result, so the random draw can be tested exactly.
    EXPECT_EQ(ZoUtils::GetRandomFormDistance("5-5"), 5);
    EXPECT_EQ(ZoUtils::GetRandomFormDistance("a-b"), 0);
    const std::string uid = ZoUtils::CreatShortUID();
    // 22 characters is what 16 bytes take in base64 without the two padding signs. The other two
    // signs must not appear either.
    EXPECT_EQ(uid.size(), 22u);
    EXPECT_EQ(uid.find_first_of("+/="), std::string::npos);

    std::vector<int> sorted{1, 3, 2};
    // The callback returns true when its first argument belongs in front, so a > b sorts in
    // descending order.
    ZoUtils::BubbleSort<int>(sorted, [](const int& a, const int& b) { return a > b; });
    EXPECT_EQ(sorted, (std::vector<int>{3, 2, 1}));
    const std::vector<Platform::Vector2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_TRUE(ZoUtils::PolyContainsPoint(square, {0.5f, 0.5f}));
    EXPECT_FALSE(ZoUtils::PolyContainsPoint(square, {1.5f, 0.5f}));
    EXPECT_FALSE(ZoUtils::PolyContainsPoint({}, {0, 0}));
    // The first argument is a bit index: the mask has bits 0 and 3 set.
    EXPECT_TRUE(ZoUtils::IsInLayerMask(3, 0b1001));
    EXPECT_FALSE(ZoUtils::IsInLayerMask(2, 0b1001));
}

TEST(DateUtilsTest, ConversionsUseSixtyFourBitSecondsAndTruncateTowardZero) {
    EXPECT_EQ(DateUtils::SecondToUtcDate(0), DateTime::FromParts(1970, 1, 1));
    EXPECT_EQ(DateUtils::DateToUtcSecond(DateUtils::SecondToUtcDate(0)), 0);
    // 5,000,000 ticks are half a second, so this is 0.5 seconds before 1970. Truncation gives 0
    // where rounding down would give -1.
    EXPECT_EQ(DateUtils::DateToUtcSecond(DateTime::FromParts(1969, 12, 31, 23, 59, 59).AddTicks(5'000'000)),
              0);
    EXPECT_EQ(DateUtils::DayToUtcDate(19723), DateTime::FromParts(2024, 1, 1));
    // One second before the midnight that starts day 19723 still belongs to day 19722.
    EXPECT_EQ(
        DateUtils::SecondsToUtcDay(DateUtils::DateToUtcSecond(DateTime::FromParts(2023, 12, 31, 23, 59, 59))),
        19722);
    // Past 2038: no 32-bit wrap.
    EXPECT_EQ(DateUtils::SecondToUtcDate(4'102'444'800).Year(), 2100);
    // The clock gives milliseconds; the trailing 123 must be cut off.
    DateUtils::Clock.Set(TestDoubles::ClockAt([] { return int64_t{4'102'444'800'123}; }));
    EXPECT_EQ(DateUtils::UtcSecondNow(), 4'102'444'800);
    // The clock is shared, so it is put back for tests that read the current time.
    Dask::Core::Seams::ResetAll();
}

TEST(DateUtilsTest, CalendarAndSpanTexts) {
    // 1 January 2021 was a Friday and belongs to the last week of 2020. Week 1 runs from Monday
    // the 4th to Sunday the 10th.
    EXPECT_EQ(DateUtils::ToIso8601Weeknumber(DateTime::FromParts(2021, 1, 1)), 53);
    EXPECT_EQ(DateUtils::ToIso8601Weeknumber(DateTime::FromParts(2021, 1, 4)), 1);
    EXPECT_EQ(DateUtils::ToIso8601Weeknumber(DateTime::FromParts(2021, 1, 10)), 1);
    EXPECT_DOUBLE_EQ(DateUtils::GetSecondTillTomorrow(DateTime::FromParts(2024, 3, 1, 23, 59, 30)), 30);
    // At midnight a full day remains, not 0.
    EXPECT_DOUBLE_EQ(DateUtils::GetSecondTillTomorrow(DateTime::FromParts(2024, 3, 1)), 86400);
    // 50 hours are 2 days and 2 hours; with days present, minutes and seconds are left out.
    EXPECT_EQ(DateUtils::ParseTimeSpanToString(TimeSpan::FromParts(0, 50, 0, 0)), "02d02h");
    EXPECT_EQ(DateUtils::ParseTimeSpanToString(TimeSpan::FromParts(0, 3, 4, 5)), "03:04:05");
    EXPECT_EQ(DateUtils::ParseTimeSpanToString(TimeSpan::FromParts(0, 0, 45, 7)), "45:07");
    // Exactly one hour still uses the minutes form.
    EXPECT_EQ(DateUtils::ParseTimeSpanToString(TimeSpan::FromParts(0, 0, 60, 0)), "60:00");
    EXPECT_EQ(DateUtils::ParseTimeSpanToHHMMSS(TimeSpan::FromParts(0, 1, 45, 0)), "01:45:00");
    // Days are folded into the hours: 24 + 2 = 26.
    EXPECT_EQ(DateUtils::ParseTimeSpanToHHMMSS(TimeSpan::FromParts(1, 2, 5, 3)), "26:05:03");
    // An impossible date and unreadable text both give the default DateTime.
    EXPECT_EQ(DateUtils::ParseStringToDate("2024-02-30", "yyyy-MM-dd"), DateTime{});
    EXPECT_EQ(DateUtils::ParseStringToDate("nope", "yyyy-MM-dd"), DateTime{});
    EXPECT_EQ(DateUtils::ParseStringToDate("03/04/2024 05:06", "MM/dd/yyyy HH:mm"),
              DateTime::FromParts(2024, 3, 4, 5, 6));
    // One hour past today's local midnight falls on the current day at whatever time the test
    // runs. With the flag set, a date of today prints as time alone, while other days include the
    // date.
    const DateTime earlierToday =
        DateUtils::LocalNow().Date().AddTicks(int64_t{3600} * DateTime::TicksPerSecond);
    EXPECT_EQ(DateUtils::DateToString(earlierToday, true), "01:00");
    EXPECT_EQ(DateUtils::DateToString(DateTime::FromParts(2020, 5, 6, 7, 8), true), "05/06/2020 07:08");
}
