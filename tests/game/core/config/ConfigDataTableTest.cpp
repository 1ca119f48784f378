/*
 * Checks the generic reader that turns tab-separated text into typed records and indexes them by
 * column. A row type lists its columns, each cell is converted by the type of its member, and
 * RebuildIndex then builds the lookups once the rows are in. Bad rows are logged and skipped,
 * while misuse of an index by code throws. Later tests cover the cell conversions themselves and
 * the sources of the text: strings, files, and asset paths with a developer override.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/core/config/ConfigDataTable.h"
#include "game/core/config/PowerType.h"
#include "platform/engine/Paths.h"
#include "tests/game/core/config/LogCapture.h"

using namespace Brisko::ConfigSystem;
using Orl::Config::PowerType;
using TestSupport::LogCapture;

namespace {

// FullName is what log messages call the table, and the order of Columns is the order of the cells
// in a row.
struct Row {
    static constexpr std::string_view FullName = "Test.Row";
    static const std::vector<Column<Row>>& Columns() {
        static const std::vector<Column<Row>> columns{
            MakeColumn("Id", &Row::Id), MakeColumn("Name", &Row::Name), MakeColumn("Kind", &Row::Kind),
            MakeColumn("Flag", &Row::Flag), MakeColumn("Price", &Row::Price)};
        return columns;
    }
    int32_t Id = 0;
    std::string Name;
    // The default differs from the enum's lowest member, so a test can tell an untouched field
    // from a converted empty cell.
    PowerType Kind = PowerType::Gem;
    bool Flag = false;
    float Price = 0;
};

// The last argument of RebuildIndexByField says whether a key may repeat. Id must be unique and a
// repeat is logged, while Kind and Name may be shared by several records.
class RowTable : public ConfigDataTable<Row> {
public:
    // Counts the calls, which shows whether a load got as far as indexing.
    int rebuilds = 0;
    void RebuildIndex() override {
        ++rebuilds;
        RebuildIndexByField<int32_t>("Id", false);
        RebuildIndexByField<PowerType>("Kind", true);
        RebuildIndexByField<std::string>("Name", true);
    }
};

// Its last column is text, so characters left over at the end of a line stay visible.
struct TextRow {
    static constexpr std::string_view FullName = "Test.TextRow";
    static const std::vector<Column<TextRow>>& Columns() {
        static const std::vector<Column<TextRow>> c{MakeColumn("Id", &TextRow::Id),
                                                    MakeColumn("Note", &TextRow::Note)};
        return c;
    }
    int32_t Id = 0;
    std::string Note;
};

constexpr const char* kHeader = "Id\tName\tKind\tFlag\tPrice\n";

}  // namespace

TEST(ConfigDataTable, LoadsRowsInOrderAndIndexesThem) {
    RowTable t;
    t.LoadFromString(std::string(kHeader) +
                     "1\tone\tCash\ttrue\t1.5\n2\ttwo\tgem\t0\t2\n3\tthree\t Cash \tFALSE\t1,000.25\n");
    ASSERT_EQ(t.Records().size(), 3u);
    // Enum names are matched without regard to case or surrounding spaces, as "gem" and " Cash "
    // show. The price "1,000.25" is read with its thousands separator.
    EXPECT_EQ(t.Records()[2].Kind, PowerType::Cash);
    EXPECT_FLOAT_EQ(t.Records()[2].Price, 1000.25f);
    EXPECT_EQ(t.GetRecordByIndex<int32_t>("Id", 2)->Name, "two");
    EXPECT_EQ(t.GetRecordsByIndex<PowerType>("Kind", PowerType::Cash)->size(), 2u);
    EXPECT_EQ(t.GetRecordByIndex<int32_t>("Id", 9), nullptr);
    // An index name that does not exist gives null, just like a key that is not found; only a
    // wrong key type throws.
    EXPECT_EQ(t.GetRecordByIndex<int32_t>("NoSuchIndex", 1), nullptr);
    EXPECT_TRUE(t.HasData());
}

// Each malformed row is logged with the table, its line and what went wrong, and skipped; the rows
// around it still load.
TEST(ConfigDataTable, MalformedRowsAreLoggedAndSkipped) {
    struct Case {
        const char* name;
        const char* row;
        const char* expected;
    };
    const Case cases[] = {
        {"short row", "7\tseven\tCash", "Load config Test.Row line 3 error 3,5"},
        {"bad number", "7x\tseven\tCash\ttrue\t1", "Conver Error 0-7x-Id-System.Int32 (Test.Row line 3)"},
        {"int out of range", "99999999999\tseven\tCash\ttrue\t1", "Conver Error 0-99999999999-Id"},
        {"unknown enum member", "7\tseven\tDiamonds\ttrue\t1",
         "Conver Error 2-Diamonds-Kind-Orl.Config.PowerType"},
        {"enum written as a number", "7\tseven\t1\ttrue\t1", "Conver Error 2-1-Kind"},
        {"bad boolean", "7\tseven\tCash\tyes\t1", "Conver Error 3-yes-Flag-System.Boolean"},
        {"bad float", "7\tseven\tCash\ttrue\tinf", "Conver Error 4-inf-Price-System.Single"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        RowTable t;
        // The bad row stands between two good ones, so a reader that stopped at it would lose row
        // 8.
        t.LoadFromString(std::string(kHeader) + "1\tone\tCash\ttrue\t1\n" + c.row +
                         "\n8\teight\tGem\t1\t2\n");
        ASSERT_EQ(t.Records().size(), 2u);
        EXPECT_EQ(t.Records()[1].Id, 8);
        EXPECT_TRUE(log.AnyProblemContains(c.expected)) << (log.problems.empty() ? "" : log.problems.back());
    }
}

TEST(ConfigDataTable, EmptyLineEndsTheTableAndHeaderAloneStillIndexes) {
    RowTable t;
    t.LoadFromString(std::string(kHeader) + "1\tone\tCash\ttrue\t1\n\n2\ttwo\tGem\ttrue\t1\n");
    // The row after the empty line is valid but is not read, because the empty line ends the
    // table.
    EXPECT_EQ(t.Records().size(), 1u);

    RowTable headerOnly;
    headerOnly.LoadFromString(kHeader);
    // A header alone still triggers the indexing, so the index exists and is merely empty.
    EXPECT_EQ(headerOnly.rebuilds, 1);
    ASSERT_NE(headerOnly.GetIndexField<int32_t>("Id"), nullptr);
    EXPECT_EQ(headerOnly.GetIndexField<int32_t>("Id")->Count(), 0u);

    RowTable empty;
    empty.LoadFromString("");
    // Empty text ends the load before the indexing, and a lookup then answers null because there
    // is no index.
    EXPECT_EQ(empty.rebuilds, 0);
    EXPECT_EQ(empty.GetRecordByIndex<int32_t>("Id", 1), nullptr);
}

TEST(ConfigDataTable, ExtraCellsIgnoredAndEmptyEnumIsLowestMember) {
    RowTable t;
    t.LoadFromString(std::string(kHeader) + "1\tone\t\ttrue\t1\tspare\tcells\n");
    ASSERT_EQ(t.Records().size(), 1u);
    EXPECT_EQ(t.Records()[0].Kind, PowerType::Cash);  // lowest member, not the record's Gem default
}

TEST(ConfigDataTable, CarriageReturnsStayInTheLastCellOfLoadFromString) {
    ConfigDataTable<TextRow> texts;
    texts.LoadFromString("Id\tNote\r\n4\tabc\r\n");
    ASSERT_EQ(texts.Records().size(), 1u);
    // LoadFromString splits at "\n" only, so the "\r" of a Windows line end stays in the last text
    // cell. LoadFromFilePath handles such line ends itself.
    EXPECT_EQ(texts.Records()[0].Note, "abc\r");

    RowTable numbers;  // the last column is a float: it converts despite the "\r"
    numbers.LoadFromString("Id\tName\tKind\tFlag\tPrice\r\n1\tone\tCash\ttrue\t2.5\r\n");
    ASSERT_EQ(numbers.Records().size(), 1u);
    EXPECT_FLOAT_EQ(numbers.Records()[0].Price, 2.5f);
}

TEST(ConfigDataTable, RepeatedUniqueKeyIsLoggedAndBothRecordsKept) {
    LogCapture log;
    RowTable t;
    t.LoadFromString(std::string(kHeader) + "5\tfirst\tCash\ttrue\t1\n5\tsecond\tGem\ttrue\t1\n");
    // The lookup of a single record gives the first one loaded, while the list for the key holds
    // both.
    EXPECT_EQ(t.GetRecordByIndex<int32_t>("Id", 5)->Name, "first");
    EXPECT_EQ(t.GetRecordsByIndex<int32_t>("Id", 5)->size(), 2u);
    ASSERT_EQ(log.problems.size(), 1u);
    EXPECT_EQ(log.problems[0], "Trung id: Test.Row,5");

    // A second load appends and re-indexes.
    t.LoadFromString(std::string(kHeader) + "6\tthird\tCash\ttrue\t1\n");
    EXPECT_EQ(t.Records().size(), 3u);
    EXPECT_EQ(t.GetRecordByIndex<int32_t>("Id", 6)->Name, "third");
    // Clear must drop the indexes together with the records, or the lookup below could return a
    // pointer to a record that is gone.
    t.Clear();
    EXPECT_FALSE(t.HasData());
    EXPECT_EQ(t.GetRecordByIndex<int32_t>("Id", 6), nullptr);
}

TEST(ConfigDataTable, IndexingAMissingFieldOrWithTheWrongKeyTypeIsAProgrammingError) {
    RowTable t;
    t.LoadFromString(std::string(kHeader) + "1\tone\tCash\ttrue\t1\n");
    // Thrown when no column has this name. std::invalid_argument is itself a std::logic_error, so
    // code catching the latter gets both kinds.
    EXPECT_THROW(t.RebuildIndexByField<int32_t>("Nope", false), std::invalid_argument);
    EXPECT_THROW(t.RebuildIndexByField<std::string>("Id", false), std::logic_error);
    // The index was built with int32_t keys, so asking with a string is refused even though "1"
    // looks like a stored key.
    EXPECT_THROW((void)t.GetRecordByIndex<std::string>("Id", "1"), std::logic_error);
}

namespace {
struct WideRow {
    static constexpr std::string_view FullName = "Test.WideRow";
    static const std::vector<Column<WideRow>>& Columns() {
        static const std::vector<Column<WideRow>> c{MakeColumn("Id", &WideRow::Id)};
        return c;
    }
    int64_t Id = 0;
};
class WideTable : public ConfigDataTable<WideRow> {
public:
    // The key type is deliberately narrower than the column's, which is what the next test needs.
    void RebuildIndex() override { RebuildIndexByField<int32_t>("Id", false); }
};
}  // namespace

// A 64-bit id indexed by 32-bit keys: one that does not fit is logged and left out of the index,
// instead of wrapping onto the key of another row (4294967297 is 1 in 32 bits).
TEST(ConfigDataTable, AKeyBeyondTheIndexTypeIsLoggedAndNotIndexed) {
    LogCapture log;
    WideTable t;
    t.LoadFromString("Id\n1\n4294967297\n");
    ASSERT_EQ(t.Records().size(), 2u);
    const WideRow* one = t.GetRecordByIndex<int32_t>("Id", 1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->Id, 1);
    // A wrapped key would make this list two long and log a repeated id; the checks here rule out
    // both.
    EXPECT_EQ(t.GetRecordsByIndex<int32_t>("Id", 1)->size(), 1u);
    EXPECT_TRUE(log.AnyProblemContains("does not fit the key type"));
    EXPECT_FALSE(log.AnyProblemContains("Trung id"));
}

TEST(ConfigCell, Conversions) {
    // The words allow any case and spaces around them, but the digit form must match exactly, so "
    // 1" is refused.
    EXPECT_EQ(Cell::ToBool("TRUE"), true);
    EXPECT_EQ(Cell::ToBool(" false "), false);
    EXPECT_EQ(Cell::ToBool("1"), true);
    EXPECT_EQ(Cell::ToBool(" 1"), std::nullopt);
    EXPECT_EQ(Cell::ToBool("yes"), std::nullopt);
    EXPECT_EQ(Cell::ToInt32(" +12 "), 12);
    // The lowest 32-bit value is accepted, while one above the highest gives no value instead of
    // wrapping.
    EXPECT_EQ(Cell::ToInt32("-2147483648"), INT32_MIN);
    EXPECT_EQ(Cell::ToInt32("2147483648"), std::nullopt);
    // Only one sign is allowed.
    EXPECT_EQ(Cell::ToInt32("+-1"), std::nullopt);
    EXPECT_EQ(Cell::ToInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(Cell::ToDouble("-1.5e3"), -1500.0);
    EXPECT_EQ(Cell::ToDouble("nan"), std::nullopt);
    // 1e39 is a valid double but lies beyond the largest float, about 3.4e38, so it is refused
    // rather than turned into infinity.
    EXPECT_EQ(Cell::ToFloat("1e39"), std::nullopt);

    const auto moment = Cell::ToDateTime("2024-02-29 13:45:10,250");
    ASSERT_TRUE(moment);
    // The text is read as UTC: midnight of that day is 1709164800, and 13:45:10 adds 49510
    // seconds.
    EXPECT_EQ(moment->UnixSeconds(), 1709214310);
    EXPECT_EQ(moment->Milliseconds % 1000, 250);
    // Beyond 2038: the seconds need 64 bits.
    EXPECT_EQ(Cell::ToDateTime("2100-01-01 00:00:00,000")->UnixSeconds(), 4102444800LL);
    // 2023 has no 29 February, so the date is refused and not moved on to March. The two checks
    // after it show that a dot before the milliseconds or a trailing "\r" is refused too.
    EXPECT_EQ(Cell::ToDateTime("2023-02-29 00:00:00,000"), std::nullopt);
    EXPECT_EQ(Cell::ToDateTime("2024-01-01 00:00:00.000"), std::nullopt);
    EXPECT_EQ(Cell::ToDateTime("2024-01-01 00:00:00,000\r"), std::nullopt);
}

// Gives each test its own folder with a content and an override tree, and points the process-wide
// paths at them until tear-down.
class ConfigReaderSources : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder name, which keeps the tests of this fixture apart.
        dir = std::filesystem::temp_directory_path() /
              ("moorvale-config-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run may have left under the same name.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "content" / "Configs");
        std::filesystem::create_directories(dir / "overrides" / "Configs");
        Platform::Paths::SetContentDir(dir / "content");
        ConfigTextSource::SetOverrideDir(dir / "overrides");
    }
    void TearDown() override {
        Platform::Paths::SetContentDir({});
        ConfigTextSource::SetOverrideDir({});
        std::filesystem::remove_all(dir);
    }
    // Binary mode writes "\r" and "\n" exactly as given on every platform. The stream is a
    // temporary, so the file is closed before the caller goes on to load it.
    void Write(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    std::filesystem::path dir;
};

TEST_F(ConfigReaderSources, FilePathReadsAnyLineEndAndSkipsTheSeparatorHint) {
    // The text mixes all three line ends, "\r\n", a lone "\r" and "\n", and starts with a
    // separator hint that must not be taken for the header.
    Write(dir / "t.csv",
          "sep=\t\r\nId\tName\tKind\tFlag\tPrice\r\n1\tone\tCash\ttrue\t1\r2\ttwo\tGem\t0\t3\n");
    RowTable t;
    t.LoadFromFilePath(dir / "t.csv");
    ASSERT_EQ(t.Records().size(), 2u);
    EXPECT_EQ(t.Records()[0].Name, "one");
    EXPECT_FLOAT_EQ(t.Records()[1].Price, 3.0f);

    LogCapture log;
    RowTable bad;
    Write(dir / "bad.csv", std::string(kHeader) + "1\tone\tCash\ttrue\tx\n");
    bad.LoadFromFilePath(dir / "bad.csv");
    EXPECT_FALSE(bad.HasData());
    EXPECT_TRUE(log.AnyProblemContains("line 1 error text:1\tone"));
}

TEST_F(ConfigReaderSources, AssetPathPrefersTheDeveloperOverride) {
    Write(dir / "content" / "Configs" / "T.tsv", std::string(kHeader) + "1\tbuilt-in\tCash\ttrue\t1\n");
    Write(dir / "overrides" / "Configs" / "T.csv", std::string(kHeader) + "1\toverride\tCash\ttrue\t1\n");
    RowTable t;
    // The path carries no extension: the built-in file ends in .tsv and the override in .csv. Only
    // developer builds look at the override.
    t.LoadFromAssetPath("Configs/T");
    ASSERT_EQ(t.Records().size(), 1u);
#ifdef MOORVALE_DEVELOPER_BUILD
    EXPECT_EQ(t.Records()[0].Name, "override");
#else
    EXPECT_EQ(t.Records()[0].Name, "built-in");
#endif

    LogCapture log;
    RowTable missing;
    missing.LoadFromAssetPath("Configs/Missing");
    // A path that leads out of the content folder is answered like a missing file, with the same
    // message, no records and no indexing.
    missing.LoadFromAssetPath("../outside");
    EXPECT_FALSE(missing.HasData());
    EXPECT_EQ(missing.rebuilds, 0);
    EXPECT_EQ(log.infos,
              (std::vector<std::string>{"not found or not readable", "not found or not readable"}));
}

TEST(ConfigTextSource, OnlyPlainRelativePathsAreResources) {
    for (const char* ok : {"Configs/ConfigShop", "a/b/c"})
        EXPECT_TRUE(ConfigTextSource::IsSafeResourcePath(ok)) << ok;
    // Refused are the empty path, absolute paths, "." and ".." as segments, empty segments
    // including the one after a final slash, and backslashes.
    for (const char* bad : {"", "/etc/passwd", "../x", "Configs/../../x", "a//b", "./a", "a\\b", "a/"})
        EXPECT_FALSE(ConfigTextSource::IsSafeResourcePath(bad)) << bad;
}
