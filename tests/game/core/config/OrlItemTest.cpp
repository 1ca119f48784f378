#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/core/data/OrlAnalyticsUtil.h"
#include "game/core/data/OrlItemUtils.h"
#include "kit/analytics/AnalyticsManager.h"
#include "platform/engine/Log.h"
#include "tests/kit/analytics/AnalyticsTestSupport.h"

using namespace Orl;
using Brisko::Analytics::AnalyticsManager;

TEST(OrlItemUtils, ParsesItemListTexts) {
    struct Expected {
        std::string id;
        OrlItemType type;
        int count;
        std::optional<std::vector<std::string>> subIds;
    };
    struct Case {
        const char* text;
        std::vector<Expected> items;
    };
    const Case cases[] = {
        {"1_500;2_10",
         {{"1", OrlItemType::Cash, 500, std::nullopt}, {"2", OrlItemType::Gem, 10, std::nullopt}}},
        {"39_5_1", {{"39_5", OrlItemType::MountItem, 1, std::vector<std::string>{"39", "5"}}}},
        {"34_105_1", {{"34_105", OrlItemType::Skin, 1, std::vector<std::string>{"34", "105"}}}},
        {"1_abc;3_5", {{"3", OrlItemType::Clover, 5, std::nullopt}}},
        {"1_500;", {{"1", OrlItemType::Cash, 500, std::nullopt}}},
        {";1_500", {{"1", OrlItemType::Cash, 500, std::nullopt}}},
        {"skin_3", {{"skin", OrlItemType::None, 3, std::nullopt}}},
        {"500", {}},
        {"7_2", {{"7", static_cast<OrlItemType>(7), 2, std::nullopt}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto items = OrlItemUtils::ParseStringToListItem(c.text);
        ASSERT_TRUE(items);
        ASSERT_EQ(items->size(), c.items.size());
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            EXPECT_EQ((*items)[i].Id, c.items[i].id);
            EXPECT_EQ((*items)[i].Type, c.items[i].type);
            EXPECT_EQ((*items)[i].Count, c.items[i].count);
            EXPECT_EQ((*items)[i].ListSubIds, c.items[i].subIds);
        }
    }
    EXPECT_FALSE(OrlItemUtils::ParseStringToListItem(""));
}

TEST(OrlItemUtils, ListTextRoundTrips) {
    for (const char* text : {"1_500;2_10", "34_105_1;39_10000_1;3_-2", "100001_7"}) {
        const auto items = OrlItemUtils::ParseStringToListItem(text);
        ASSERT_TRUE(items);
        EXPECT_EQ(OrlItemUtils::ParseListItemToString(*items), text);
        EXPECT_EQ(OrlItemUtils::ParseStringToListItem(OrlItemUtils::ParseListItemToString(*items)), items);
    }
    EXPECT_EQ(OrlItemUtils::ParseListItemToString({OrlItem(OrlItemType::Gem, 3), OrlItem("34_2", 1)}),
              "2_3;34_2_1");
    EXPECT_EQ(OrlItem("34_2", 1).Type, OrlItemType::Skin);
    EXPECT_EQ(OrlItemUtils::GetItemType(" +2 "), OrlItemType::Gem);
    EXPECT_EQ(OrlItemUtils::GetItemType("x_2"), OrlItemType::None);
}

// What the place kinds' analytics codes are for: the resource events that go out when the player
// pays for a place or a place pays him. Every kind he can pay for, bought or upgraded, is reported
// under a sink the events accept; every kind that pays out under a source of its own, so each
// place's takings can be told apart; a kind that neither pays nor is paid for comes out missing,
// and the event reports it.
class OrlAnalyticsUtilEvents : public AnalyticsTest::FreshAnalytics {
protected:
    // The event the level sends for the code, as the play state names it; the errors it logged.
    std::vector<std::string> Spend(ResourceSink sink) {
        errors.clear();
        AnalyticsManager::LogResourceSpend("1", 10, 0, "Cash", EnumToString(sink), "Continuity");
        return errors;
    }
    std::vector<std::string> Earn(ResourceSource source) {
        errors.clear();
        AnalyticsManager::LogResourceEarn("1", 10, 10, "Cash", EnumToString(source), "Continuity", "None");
        return errors;
    }
};

TEST_F(OrlAnalyticsUtilEvents, PaidForPlacesHaveAcceptedSinksAndPayingPlacesTheirOwnSources) {
    using A = OrlAnalyticsUtil::ActionType;
    // Everything the level sells: places, the areas and the lift, and staff.
    const EntityType paidFor[] = {
        EntityType::Reception, EntityType::Room,     EntityType::WC,         EntityType::Cleaner,
        EntityType::Area,      EntityType::Elevator, EntityType::Loader,     EntityType::ReceptionParking,
        EntityType::Parking,   EntityType::Sauna,    EntityType::Restaurant, EntityType::FishFootMassage,
        EntityType::Waiter,    EntityType::TeaRoom,  EntityType::Bar,        EntityType::Bartender};
    for (EntityType kind : paidFor) {
        SCOPED_TRACE(EnumToString(kind));
        const ResourceSink unlock = OrlAnalyticsUtil::GetSinkFromEntityType(kind, A::Unlock);
        const ResourceSink upgrade = OrlAnalyticsUtil::GetSinkFromEntityType(kind, A::Upgrade);
        EXPECT_TRUE(Spend(unlock).empty());
        EXPECT_TRUE(Spend(upgrade).empty());
        // An area (and the lift that opens one) is only ever bought; everything else also levels up,
        // and the two are told apart.
        if (kind != EntityType::Area && kind != EntityType::Elevator) EXPECT_NE(unlock, upgrade);
    }

    // Every kind that takes guests' money, each with a source no other kind has.
    const EntityType paying[] = {EntityType::Reception,        EntityType::Room,    EntityType::WC,
                                 EntityType::ReceptionParking, EntityType::Sauna,   EntityType::Restaurant,
                                 EntityType::FishFootMassage,  EntityType::TeaRoom, EntityType::Bartender};
    std::set<ResourceSource> sources;
    for (EntityType kind : paying) {
        SCOPED_TRACE(EnumToString(kind));
        const ResourceSource source = OrlAnalyticsUtil::GetSourceFromEntityType(kind);
        EXPECT_TRUE(Earn(source).empty());
        EXPECT_TRUE(sources.insert(source).second) << "shared with another kind";
    }

    // A kind that is neither paid for nor pays (a guest, a pick-up) has no code: the event goes out
    // and says so.
    for (EntityType kind : {EntityType::VIP, EntityType::Soda, EntityType::Bonus, EntityType::None}) {
        SCOPED_TRACE(EnumToString(kind));
        EXPECT_EQ(Earn(OrlAnalyticsUtil::GetSourceFromEntityType(kind)),
                  std::vector<std::string>{"item source is null!"});
        EXPECT_EQ(Spend(OrlAnalyticsUtil::GetSinkFromEntityType(kind, A::Unlock)),
                  std::vector<std::string>{"item source is null!"});
    }
}
