/*
 * Checks how reported actions turn into quest points, saves and listener calls. A report goes by
 * action name to the registered models, changes the matching items whose time window is open,
 * saves each changed model once and tells the listeners. The fixture shares its model with
 * QuestCenter, so tests set up items and read points directly, while the stored version shows how
 * many saves took place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kit/playerdata/QuestCenter.h"
#include "tests/kit/playerdata/LocalPlayerDataTestSupport.h"
#include "tests/kit/utils/ScriptedClock.h"
#include "tests/platform/engine/EngineTestSupport.h"

using namespace Brisko::LocalPlayerData;

namespace {
// Seconds, like the item times; the clock set in SetUp takes milliseconds, hence the factor of
// 1000 there.
constexpr int64_t kNow = 1'700'000'000;

class QuestCenterTest : public ::testing::Test, public StoreTest::StoreFixture {
protected:
    void SetUp() override {
        Dask::Utils::DateUtils::Clock.Set(TestDoubles::ClockAt([] { return kNow * 1000; }));
        model = std::make_shared<QuestModel>();
        QuestCenter::AddModel("Quests", model);
        QuestCenter::AddCallBack("Quests", calls);
    }
    // Creates the item or reuses one with the same id. Just the id, action and points are
    // overwritten, so a reused item keeps its times and streak cap until the test changes them.
    QuestItem& Item(const std::string& id, const std::string& action, int point = 0) {
        QuestItem& item = model->DctItems[id];
        item.Id = id;
        item.Action = action;
        item.Point = point;
        return item;
    }
    // Pumps first so that a save still under way is counted. A record that was never written gives
    // 0.
    int64_t SavedVersion() {
        StoreTest::Pump();
        auto j = Stored("Quests");
        return j.is_null() ? 0 : j["Version"].get<int64_t>();
    }

    std::shared_ptr<QuestModel> model;
    std::vector<std::pair<std::string, int>> heard;
    // Kept as a member because RemoveCallBack is given the same object that was registered in
    // SetUp.
    OnQuestPointChange calls{[this](const std::string& a, int p) { heard.emplace_back(a, p); }};
};
}  // namespace

TEST_F(QuestCenterTest, TimeWindowDecidesWhichItemsCount) {
    // The end of the window is inclusive: an item ending at this very second still gets its
    // points, one that ended a second ago does not, and neither does one starting a second from
    // now. Items with no times set are always open.
    Item("future", "kill").StartTime = kNow + 1;
    Item("ended", "kill").EndTime = kNow - 1;
    Item("endsNow", "kill").EndTime = kNow;
    Item("always", "kill");
    Item("other", "walk");
    QuestCenter::AddQuestPoint("kill", 3);
    EXPECT_EQ(model->DctItems["future"].Point, 0);
    EXPECT_EQ(model->DctItems["ended"].Point, 0);
    EXPECT_EQ(model->DctItems["endsNow"].Point, 3);
    EXPECT_EQ(model->DctItems["always"].Point, 3);
    EXPECT_EQ(model->DctItems["always"].UpdateTime, kNow);
    EXPECT_EQ(model->DctItems["other"].Point, 0);
    EXPECT_EQ(SavedVersion(), 1) << "two matching items: one save";
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, int>>{{"kill", 3}}))
        << "one call, with the reported value";
}

TEST_F(QuestCenterTest, EachReportAppliesItsOwnRule) {
    // Holding the report as a function pointer lets the different rules run through the same
    // steps. The changes flag decides three expectations together: the update time, the save and
    // the listener call.
    struct Case {
        const char* name;
        void (*report)(const std::string&, int);
        int point, maxStreak, reported;
        int expected;
        bool changes;
    };
    // Adding counts as a change even for 0, and a plain set must exceed the current value. The
    // streak cap is tested against the old points, not the reported ones: 7 of 7 is refused, while
    // 6 of 7 is replaced by 9. A cap of 0 means no cap.
    const Case cases[] = {
        {"add zero still counts", &QuestCenter::AddQuestPoint, 5, 0, 0, 5, true},
        {"add negative", &QuestCenter::AddQuestPoint, 5, 0, -2, 3, true},
        {"set equal", &QuestCenter::SetQuestPoint, 5, 0, 5, 5, false},
        {"set lower", &QuestCenter::SetQuestPoint, 5, 0, 4, 5, false},
        {"set higher", &QuestCenter::SetQuestPoint, 5, 0, 6, 6, true},
        {"set without check lower", &QuestCenter::SetQuestPointWithoutValidateHigher, 5, 0, 2, 2, true},
        {"set without check equal", &QuestCenter::SetQuestPointWithoutValidateHigher, 5, 0, 5, 5, false},
        {"best record higher", &QuestCenter::AddQuestBestRecord, 5, 0, 9, 9, true},
        {"streak at cap", &QuestCenter::AddQuestStreakPoint, 7, 7, 9, 7, false},
        {"streak below cap replaces", &QuestCenter::AddQuestStreakPoint, 6, 7, 9, 9, true},
        {"streak without cap", &QuestCenter::AddQuestStreakPoint, 50, 0, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        // Versions pile up over the cases, so each one is measured against the version just before
        // its own report.
        const int64_t before = SavedVersion();
        QuestItem& item = Item("q", "act", c.point);
        item.MaxStreakPoint = c.maxStreak;
        // Clears the stamp left by the previous case, which would otherwise look like an update
        // made by this one.
        item.UpdateTime = 0;
        c.report("act", c.reported);
        EXPECT_EQ(model->DctItems["q"].Point, c.expected);
        EXPECT_EQ(model->DctItems["q"].UpdateTime, c.changes ? kNow : 0);
        EXPECT_EQ(SavedVersion(), before + (c.changes ? 1 : 0));
        EXPECT_EQ(heard.size(), c.changes ? 1u : 0u);
    }
}

TEST_F(QuestCenterTest, RegistrationAndListenersFollowTheirOwners) {
    EngineTest::LogCapture log;
    QuestCenter::AddModel("Quests", std::make_shared<QuestModel>());
    EXPECT_TRUE(log.Contains("Model Quests exist"));
    EXPECT_NE(QuestCenter::IsContainModel("Quests"), false);
    QuestCenter::AddModel("Null", nullptr);
    EXPECT_FALSE(QuestCenter::IsContainModel("Null"));

    QuestCenter::ClearAll();
    EXPECT_FALSE(QuestCenter::IsContainModel("Quests"));
    auto fresh = std::make_shared<QuestModel>();
    // The action alone is enough for a match; this item has neither an Id nor times.
    fresh->DctItems["x"].Action = "act";
    QuestCenter::AddModel("Quests", fresh);
    QuestCenter::AddQuestPoint("act", 1);
    EXPECT_EQ(heard.size(), 1u) << "listeners outlive ClearAll";
    // Removing the listener silences the call but not the scoring: the points go from 1 to 2 while
    // heard stays at one entry.
    QuestCenter::RemoveCallBack("Quests", calls);
    QuestCenter::AddQuestPoint("act", 1);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(fresh->DctItems["x"].Point, 2);
}

TEST_F(QuestCenterTest, AThrowingListenerDoesNotLeaveChangesUnsaved) {
    auto second = std::make_shared<QuestModel>();
    second->DctItems["b"].Action = "act";
    // The name sorts after Quests, so a walk in name order would reach this model after the one
    // whose listener throws.
    QuestCenter::AddModel("ZQuests", second);
    Item("a", "act");
    QuestCenter::AddCallBack(
        "Quests", OnQuestPointChange([](const std::string&, int) { throw std::runtime_error("boom"); }));
    // The exception must still reach the caller, yet both models have to be on disk afterwards.
    // Saving therefore cannot depend on the listeners returning normally.
    EXPECT_THROW(QuestCenter::AddQuestPoint("act", 1), std::runtime_error);
    StoreTest::Pump();
    EXPECT_EQ(Stored("ZQuests")["DctItems"]["b"]["Point"], 1);
    EXPECT_EQ(Stored("Quests")["DctItems"]["a"]["Point"], 1);
}
