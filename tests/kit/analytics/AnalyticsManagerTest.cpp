// The analytics stand-in's resource events and the bound on the events it keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/analytics/AnalyticsManager.h"
#include "platform/engine/Log.h"
#include "tests/kit/analytics/AnalyticsTestSupport.h"

using Brisko::Analytics::AnalyticsManager;

namespace {

class AnalyticsManagerTest : public AnalyticsTest::FreshAnalytics {
protected:
    static std::string Value(const AnalyticsManager::Event& e, const std::string& name) {
        for (const auto& p : e.Params)
            if (p.Name == name) return p.Value;
        return "<missing>";
    }
};

TEST_F(AnalyticsManagerTest, ResourceEventsCarryTheirValuesAndAMissingKindIsAnErrorButStillSent) {
    AnalyticsManager::LogResourceEarn("3", 50, 150, "Cash", "Room", "Continuity", "Coin");
    AnalyticsManager::LogResourceSpend("3", 20, 130, "Gem", "UnlockRoom", "Continuity");
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(AnalyticsManager::SentEvents().size(), 2u);
    const auto& earn = AnalyticsManager::SentEvents()[0];
    EXPECT_EQ(earn.Name, "resource_source");
    for (auto [name, value] : {std::pair{"level", "3"},
                               {"virtual_currency_name", "Cash"},
                               {"amount", "50"},
                               {"balance", "150"},
                               {"item", "Room"},
                               {"item_type", "Continuity"},
                               {"booster", "Coin"}})
        EXPECT_EQ(Value(earn, name), value) << name;
    const auto& spend = AnalyticsManager::SentEvents()[1];
    EXPECT_EQ(spend.Name, "resource_sink");
    EXPECT_EQ(Value(spend, "item"), "UnlockRoom");
    EXPECT_EQ(Value(spend, "virtual_currency_name"), "Gem");
    EXPECT_EQ(Value(spend, "booster"), "<missing>");

    struct Case {
        const char* item;
        const char* category;
    };
    for (const Case c : {Case{"None", "Reward"}, Case{"Levelup", "None"}}) {
        SCOPED_TRACE(std::string(c.item) + "/" + c.category);
        errors.clear();
        const size_t before = AnalyticsManager::SentEvents().size();
        AnalyticsManager::LogResourceEarn("1", 5, 5, "Cash", c.item, c.category, "None");
        AnalyticsManager::LogResourceSpend("1", 5, 0, "Cash", c.item, c.category);
        EXPECT_EQ(errors, (std::vector<std::string>{"item source is null!", "item source is null!"}));
        EXPECT_EQ(AnalyticsManager::SentEvents().size(), before + 2);
    }
}

TEST_F(AnalyticsManagerTest, OnlyTheLatestSentEventsAreKept) {
    const size_t total = AnalyticsManager::kMaxKeptEvents * 2 + 7;
    for (size_t i = 0; i < total; ++i) AnalyticsManager::LogEvent("e", {{"i", static_cast<int>(i)}});
    const auto& sent = AnalyticsManager::SentEvents();
    EXPECT_LE(sent.size(), AnalyticsManager::kMaxKeptEvents);
    EXPECT_GE(sent.size(), AnalyticsManager::kMaxKeptEvents / 2);
    // The newest are kept, in order and without a gap.
    EXPECT_EQ(sent.back().Params.front().Value, std::to_string(total - 1));
    for (size_t k = 1; k < sent.size(); ++k)
        ASSERT_EQ(std::stoul(sent[k].Params.front().Value), std::stoul(sent[k - 1].Params.front().Value) + 1);
}

}  // namespace
