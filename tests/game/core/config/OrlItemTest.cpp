#include <gtest/gtest.h>

#include "game/core/data/OrlAnalyticsUtil.h"
#include "game/core/data/OrlItemUtils.h"

using namespace Orl;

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

TEST(OrlAnalyticsUtil, SourcesAndSinksByPlaceKind) {
    using A = OrlAnalyticsUtil::ActionType;
    EXPECT_EQ(OrlAnalyticsUtil::GetSourceFromEntityType(EntityType::ReceptionParking),
              ResourceSource::Parking);
    EXPECT_EQ(OrlAnalyticsUtil::GetSourceFromEntityType(EntityType::FishFootMassage),
              ResourceSource::Massage);
    EXPECT_EQ(OrlAnalyticsUtil::GetSourceFromEntityType(EntityType::Bar), ResourceSource::None);
    EXPECT_EQ(OrlAnalyticsUtil::GetSourceFromEntityType(EntityType::Cleaner), ResourceSource::None);
    EXPECT_EQ(OrlAnalyticsUtil::GetSinkFromEntityType(EntityType::Area, A::Upgrade),
              ResourceSink::UnlockArea);
    EXPECT_EQ(OrlAnalyticsUtil::GetSinkFromEntityType(EntityType::Reception, A::Unlock),
              ResourceSink::UnlockStaff);
    EXPECT_EQ(OrlAnalyticsUtil::GetSinkFromEntityType(EntityType::TeaRoom, A::Upgrade),
              ResourceSink::UpgradeRoom);
    EXPECT_EQ(OrlAnalyticsUtil::GetSinkFromEntityType(EntityType::Parking, A::Upgrade),
              ResourceSink::UpgradeParking);
    EXPECT_EQ(OrlAnalyticsUtil::GetSinkFromEntityType(EntityType::Bar, A::Unlock), ResourceSink::UnlockBar);
    EXPECT_EQ(OrlAnalyticsUtil::GetSinkFromEntityType(EntityType::VIP, A::Unlock), ResourceSink::None);
}
