/*
 * Checks how the mailbox and storage records are read from JSON text and written back.
 * FromJsonText returns a result that may be empty, so each test first asserts that it holds a
 * value and only then looks inside. Text that cannot be read must end in the empty result, not in
 * an exception.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/core/records/MailInventoryServerModel.h"
#include "game/core/records/StorageServerModel.h"

using Orl::MailInventoryServerModel;
using Orl::MailModel;
using Orl::MailType;
using Orl::StorageServerModel;

TEST(ServerRecords, MailboxReadsMissingMembersAsDefaults) {
    auto box = MailInventoryServerModel::FromJsonText(R"({"Mails":{},"Limit":50})");
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->Mails.empty());
    EXPECT_EQ(box->Limit, 50);

    // Limit is absent here and must come back as 0, not as the 50 of the earlier text; the unknown
    // member Extra must not make the read fail.
    box = MailInventoryServerModel::FromJsonText(
        R"({"Mails":{"m1":{"MailId":"m1","MailType":3,"LstRewards":"2_50","IsRead":true,"Extra":1}}})");
    ASSERT_TRUE(box);
    const MailModel& mail = box->Mails.at("m1");
    EXPECT_EQ(mail.MailType, MailType::ChangeLog);
    EXPECT_FALSE(mail.IsDelete);
    EXPECT_TRUE(mail.IsRead);
    EXPECT_EQ(mail.LstRewards, "2_50");
    EXPECT_FALSE(mail.Title.has_value());
    EXPECT_EQ(box->Limit, 0);
}

TEST(ServerRecords, RoundTripsBothWays) {
    MailInventoryServerModel box;
    box.Limit = 7;
    MailModel mail;
    mail.MailId = "a";
    mail.Title = "Hi";
    mail.MailType = MailType::System;
    mail.StartDate = "2024/01/02 03:04:05";
    mail.IsClaim = true;
    box.Mails["a"] = mail;
    // A default mail covers the round trip of members that were left unset, such as Title.
    box.Mails["b"] = MailModel{};
    EXPECT_EQ(MailInventoryServerModel::FromJsonText(box.ToJsonText()), box);

    StorageServerModel storage;
    EXPECT_EQ(StorageServerModel::FromJsonText(storage.ToJsonText()), storage);
    // The list is deliberately unsorted, since the comparison also fails if the order changes.
    storage.Pets = std::vector<int32_t>{3, 1};
    EXPECT_EQ(StorageServerModel::FromJsonText(storage.ToJsonText()), storage);
}

TEST(ServerRecords, StorageTellsNoListFromAnEmptyOne) {
    auto none = StorageServerModel::FromJsonText("{}");
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->Pets.has_value());
    auto empty = StorageServerModel::FromJsonText(R"({"Pets":[]})");
    ASSERT_TRUE(empty && empty->Pets);
    EXPECT_TRUE(empty->Pets->empty());
}

TEST(ServerRecords, BrokenAnswersGiveNoneInsteadOfThrowing) {
    // The texts break at different depths: no JSON, a wrong root, a wrong container, and a wrong
    // type inside one mail.
    for (const char* text : {"", "nope", "[]", R"({"Mails":[]})", R"({"Mails":{"x":{"IsRead":"yes"}}})",
                             R"({"Limit":"many"})"}) {
        EXPECT_FALSE(MailInventoryServerModel::FromJsonText(text)) << text;
    }
    for (const char* text : {"", "3", R"({"Pets":{}})", R"({"Pets":["a"]})"}) {
        EXPECT_FALSE(StorageServerModel::FromJsonText(text)) << text;
    }
}
