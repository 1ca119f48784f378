/*
 * Drives currencies, statistics and inventories through their public calls, then reads the save
 * files back to see what was persisted. The fixture gives each test its own storage and a clock it
 * can move by changing nowMs. Changes reach the disk later than the call that makes them, so the
 * tests pump the save worker before they look at a file. Listeners and an analytics recorder
 * collect what is announced, which shows refused operations as missing entries.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kit/playerdata/LocalCurrency.h"
#include "kit/playerdata/PlayerCurrencies.h"
#include "kit/playerdata/PlayerInventory.h"
#include "kit/playerdata/PlayerStatistics.h"
#include "tests/kit/playerdata/LocalPlayerDataTestSupport.h"
#include "tests/kit/utils/ScriptedClock.h"

using namespace Brisko::LocalPlayerData;
using StoreTest::Await;

namespace {
class CurrencyInventoryTest : public ::testing::Test, public StoreTest::StoreFixture {
protected:
    // SetUp runs after the StoreFixture constructor, which has already called Seams::ResetAll, so
    // the clock is set once that reset is over. The lambda reads nowMs at call time, so a test can
    // move the clock in mid-run.
    void SetUp() override {
        Dask::Utils::DateUtils::Clock.Set(TestDoubles::ClockAt([this] { return nowMs; }));
    }
    // Milliseconds, while items store LastUpdate in seconds: after a step of 5000 the expected
    // stamp is 1'700'000'005.
    int64_t nowMs = 1'700'000'000'000;
};

struct Change {
    int oldValue, newValue;
};
}  // namespace

TEST_F(CurrencyInventoryTest, InitialCurrenciesFillOnlyWhatIsNotStoredAndAreNotSaved) {
    StoreTest::WriteFile(File("Currency"), R"({"Version":1,"Currencies":{"Gems":5}})");
    // Gems is on file with 5, so its initial 100 is dropped; Gold is not on file and takes the
    // 100.
    Await(LocalPlayerData::Init({{"Gems", 100}, {"Gold", 100}}));
    auto* currencies = LocalPlayerData::Currencies();
    EXPECT_EQ(currencies->GetCurrency("Gems"), 5);
    EXPECT_EQ(currencies->GetCurrency("Gold"), 100);
    // Gives a save that Init might have started time to land; without it the missing Gold entry
    // would prove nothing.
    StoreTest::Pump();
    EXPECT_EQ(Stored("Currency")["Currencies"].count("Gold"), 0u) << "Load does not save";

    // An unknown name still gets an entry in the result, with the value 0.
    auto map = currencies->GetCurrencies({"Gems", "Nothing"});
    EXPECT_EQ(map, (std::map<std::string, int>{{"Gems", 5}, {"Nothing", 0}}));
    EXPECT_TRUE(currencies->GetCurrencies({}).empty());

    // Two entries in one call raise the stored version from 1 to 2; a save per entry would end at
    // 3.
    currencies->UpdateCurrency(std::vector<CurrencyUpdateData>{{"Gold", 7}, {"Gems", 9}});
    // The cast selects the pointer overload. A null update must not save either, or the version
    // below would pass 2.
    currencies->UpdateCurrency(static_cast<const CurrencyUpdateData*>(nullptr));
    StoreTest::Pump();
    EXPECT_EQ(Stored("Currency")["Currencies"], (nlohmann::json{{"Gems", 9}, {"Gold", 7}}));
    EXPECT_EQ(Stored("Currency")["Version"], 2) << "one save for the list";
}

TEST_F(CurrencyInventoryTest, LocalCurrencyAddsSubtractsAndReportsEachChange) {
    Await(LocalPlayerData::Init({{"Gold", 10}}));
    LocalCurrency gold("Gold");
    std::vector<Change> changes;
    gold.OnValueChange.Add(Platform::Delegate<void(int, int)>([&](int o, int n) {
        changes.push_back({o, n});
    }));
    struct Reports final : ICurrencyAnalytics {
        std::vector<std::string> lines;
        void LogEarn(const std::string& name, int amount, const std::string& reason) override {
            lines.push_back("earn " + name + ":" + std::to_string(amount) + ":" + reason);
        }
        void LogSpend(const std::string& name, int amount, const std::string& reason) override {
            lines.push_back("spend " + name + ":" + std::to_string(amount) + ":" + reason);
        }
        std::string_view ImplementationName() const override { return "Reports"; }
    };
    auto reports = std::make_shared<Reports>();
    // Analytics is a static member, so the recorder is not tied to this one LocalCurrency object.
    LocalCurrency::Analytics.Set(reports);

    // Refusals start from a balance of 10: a zero amount, a negative amount, a price of 11, and a
    // check for an amount of 0. The analytic flag is true on both adds, so a wrongly accepted one
    // would also show up in the report lines.
    gold.Add(0, "zero", true);
    gold.Add(-3, "negative", true);
    EXPECT_FALSE(gold.Subtract(11, "too much"));
    EXPECT_FALSE(gold.IsEnough(0));
    EXPECT_TRUE(changes.empty()) << "refused changes raise nothing";

    // The false flag keeps this earn out of analytics, though listeners still hear 10 to 15. The
    // purchase then takes exactly the whole balance.
    gold.Add(5, "quest", false);
    EXPECT_TRUE(gold.Subtract(15, "shop"));
    gold.Set(0);  // same value: still announced
    gold.Add(2, "gift", true);
    gold.Set(0);
    // The five changes are 10 to 15, 15 to 0, 0 to 0, 0 to 2 and 2 to 0.
    ASSERT_EQ(changes.size(), 5u);
    EXPECT_EQ(changes[0].newValue, 15);
    EXPECT_EQ(changes[1].oldValue, 15);
    EXPECT_EQ(changes[1].newValue, 0);
    EXPECT_EQ(changes[2].oldValue, 0);
    // Only analytic earns are reported, refusals and plain sets never.
    EXPECT_EQ(reports->lines, (std::vector<std::string>{"spend Gold:15:shop", "earn Gold:2:gift"}));
    StoreTest::Pump();
    EXPECT_EQ(Stored("Currency")["Currencies"]["Gold"], 0);

    LocalStatistic kills("Kills");
    kills.Update(4, "unused");
    StoreTest::Pump();
    EXPECT_EQ(Stored("Statistic")["Statistics"]["Kills"], 4);
}

TEST_F(CurrencyInventoryTest, InventoryLimitsCountsAndKeepsEmptiedItems) {
    Await(LocalPlayerData::Init({}));
    PlayerInventory<std::string> bag("Bag");
    std::map<std::string, InventoryItem<std::string>> deposit;
    deposit["starter"].Count = 4;
    Await(bag.Load(std::move(deposit)));
    EXPECT_EQ(bag.GetCount("starter"), 4);
    EXPECT_EQ(bag.GetTotal(), 0) << "deposits do not count into the total";

    bag.SetLimit(10);
    // The limit is compared with the total, which leaves out the 4 deposited items: 8 fits, 8 + 3
    // does not, and 8 + 2 reaches exactly 10 and is accepted.
    ASSERT_TRUE(bag.Add("a", 8, "r"));
    EXPECT_FALSE(bag.Add("b", 3, "r")) << "8 + 3 exceeds 10";
    ASSERT_NE(bag.GetItem("b"), nullptr) << "a refused add of a new id leaves it at 0";
    EXPECT_EQ(bag.GetCount("b"), 0);
    EXPECT_TRUE(bag.Add("b", 2, "r"));
    EXPECT_FALSE(bag.Add("a", 0, "r"));

    std::vector<std::tuple<std::string, int, int>> counts;
    // Added after the bag was filled, so the list holds just what the subtractions below cause: a
    // single change of "a" from 8 to 0.
    bag.OnCountChange.Add(Platform::Delegate<void(const std::string&, int, int, const std::string&)>(
        [&](const std::string& id, int o, int n, const std::string&) { counts.emplace_back(id, o, n); }));
    // Moves time on so that the stamp of the subtraction differs from that of the earlier add.
    nowMs += 5000;
    EXPECT_FALSE(bag.Subtract("a", 9, "r"));
    EXPECT_FALSE(bag.Subtract("missing", 1, "r"));
    EXPECT_TRUE(bag.Subtract("a", 8, "r"));
    EXPECT_EQ(bag.GetCount("a"), 0);
    ASSERT_NE(bag.GetItem("a"), nullptr) << "an item at 0 stays";
    EXPECT_EQ(bag.GetItem("a")->LastUpdate, nowMs / 1000);
    EXPECT_EQ(bag.GetTotal(), 2);
    EXPECT_EQ(counts, (std::vector<std::tuple<std::string, int, int>>{{"a", 8, 0}}));

    EXPECT_FALSE(bag.SetParam("missing", "x"));
    EXPECT_TRUE(bag.SetParam("b", "blue"));
    StoreTest::Pump();

    // A second object of the same name has seen none of the calls above, so its parameter, count
    // and limit must come from the save.
    PlayerInventory<std::string> again("Bag");
    Await(again.Load());
    EXPECT_EQ(again.GetParam("b"), "blue");
    EXPECT_EQ(again.GetCount("b"), 2);
    EXPECT_EQ(again.GetLimit(), 10);
    EXPECT_EQ(again.GetParam("none"), "");
}
