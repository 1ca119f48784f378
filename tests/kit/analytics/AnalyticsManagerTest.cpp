// The analytics manager against a recording service and SDKs: what goes where, what waits for
// the service, and the catalogue's rules for milestones, revenue and resource events.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/analytics/AnalyticEventID.h"
#include "kit/analytics/AnalyticParam.h"
#include "kit/analytics/AnalyticsManager.h"
#include "kit/analytics/AppsFlyerManager.h"
#include "kit/analytics/FBManager.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/kit/analytics/AnalyticsTestSupport.h"

using Brisko::Analytics::AnalyticsManager;
using Brisko::Analytics::ImpressionData;

namespace {

// One sent event with its values turned to text, so that tests can compare fields of different
// types as strings.
struct Received {
    std::string name;
    std::vector<std::pair<std::string, std::string>> fields;  // name, value as text
    // Returns the first match. The marker tells an absent field from an empty one, which the
    // resource test relies on for a spend without a booster.
    std::string Field(const std::string& n) const {
        for (const auto& [k, v] : fields)
            if (k == n) return v;
        return "<missing>";
    }
};

// Takes the place of the analytics service and keeps the events in the order they arrive.
class RecordingService final : public Platform::IAnalyticsService {
public:
    // Names and texts come as views that need not outlive the call, so they are copied into
    // strings.
    void LogEvent(std::string_view name, std::span<const Platform::AnalyticsField> fields) override {
        Received r{std::string(name), {}};
        for (const auto& f : fields) {
            // Doubles get a "d:" prefix so they can't pass for integers: 7 becomes "7", while
            // 0.011 becomes "d:0.011000". Tests that want the number back cut off two characters.
            std::string v = f.Type == Platform::AnalyticsField::Kind::Int ? std::to_string(f.Int)
                            : f.Type == Platform::AnalyticsField::Kind::Text
                                ? std::string(f.Text)
                                : "d:" + std::to_string(f.Double);
            r.fields.emplace_back(std::string(f.Name), v);
        }
        events.push_back(std::move(r));
    }
    void SetUserProperty(std::string_view, std::string_view) override {}
    // Comparing the whole list catches an extra or misplaced event as well as a missing one.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.name);
        return out;
    }
    std::vector<Received> events;
};

// Reports itself initialized from the start, so events need no Init first. Each event adds one
// entry to names and one to maps; a test that clears names alone breaks the pairing by index,
// though maps.back() is still the latest event.
class RecordingSocial final : public Platform::ISocialSdk {
public:
    bool IsInitialized() const override { return true; }
    void Init() override {}
    void LogAppEvent(std::string_view name, const nlohmann::json& p) override {
        names.emplace_back(name);
        maps.push_back(p);
    }
    // Purchases are not recorded, so no test here can see one.
    void LogPurchase(double, std::string_view, const nlohmann::json&) override {}
    std::vector<std::string> names;
    std::vector<nlohmann::json> maps;
};

// Keeps event names without their values, and one map for each ad revenue call.
class RecordingAttribution final : public Platform::IAttributionSdk {
public:
    void InitSDK(std::string_view, std::string_view) override {}
    void SetAppInviteOneLinkID(std::string_view) override {}
    void StartSDK() override {}
    void SendEvent(std::string_view name, const TextMap&) override { names.emplace_back(name); }
    void LogAdRevenue(std::string_view network, std::string_view, double, std::string_view,
                      const TextMap& values) override {
        // The map starts with the network argument. insert does not replace an existing key, so a
        // "network" among the values would not override it.
        revenue.push_back({{"network", std::string(network)}});
        revenue.back().insert(values.begin(), values.end());
    }
    std::vector<std::string> names;
    std::vector<TextMap> revenue;
};

// The game state the manager reads when it fills in an event. Tests change the public fields
// between calls; the other answers are fixed, and the expected values below are worked out from
// them.
class World final : public Brisko::Analytics::IAnalyticsWorld {
public:
    // Empty stands for no current hotel, which the play mode test treats as a case of its own.
    std::optional<int> hotel = 1;
    // A day number counted from the epoch. At 0 the first day is long past, so no first-day event
    // is sent unless a test sets it to today.
    int dayZero = 0;
    // With false, the rewarded ad milestone is sent under its "_iap" name instead of the plain
    // one.
    bool firstPurchased = true;
    std::optional<int> Hotel() const override { return hotel; }
    int PrestigeResetTimes(int) const override { return 2; }
    int64_t Cash() const override { return 1234; }
    // Two and a half minutes, which the progress event gives as 2 whole minutes.
    double TotalPlayTimeSeconds() const override { return 150; }
    int DayZero() const override { return dayZero; }
    bool IsFirstPurchased() const override { return firstPurchased; }
    std::string_view ImplementationName() const override { return "TestWorld"; }
};

// The manager and the SDK holders are static and outlive each test, so what is put into them in
// SetUp has to be taken out again in TearDown.
class AnalyticsManagerTest : public AnalyticsTest::FreshAnalytics {
protected:
    void SetUp() override {
        FreshAnalytics::SetUp();
        AnalyticsManager::SetService(service);
        // From here events go straight to the service; without it they would wait in the queue.
        AnalyticsManager::SetServiceReady(true);
        AnalyticsManager::World.Override(world);
        Brisko::Analytics::FBManager::Instance().SetSdk(social);
        Brisko::Analytics::AppsFlyerManager::SetSdk(attribution);
    }
    void TearDown() override {
        AnalyticsManager::World.Reset();
        Brisko::Analytics::FBManager::Instance().SetSdk(nullptr);
        Brisko::Analytics::AppsFlyerManager::SetSdk(nullptr);
        FreshAnalytics::TearDown();
    }
    // Shared, because the manager and the test both hold these: the manager writes to them and the
    // test reads them afterwards.
    std::shared_ptr<RecordingService> service = std::make_shared<RecordingService>();
    std::shared_ptr<RecordingSocial> social = std::make_shared<RecordingSocial>();
    std::shared_ptr<RecordingAttribution> attribution = std::make_shared<RecordingAttribution>();
    std::shared_ptr<World> world = std::make_shared<World>();
};

// The same recorders with the manager reset afterwards and not marked ready, so that events queue
// until the test says otherwise.
class AnalyticsBeforeReady : public AnalyticsManagerTest {
protected:
    void SetUp() override {
        AnalyticsManagerTest::SetUp();
        AnalyticsManager::ResetForTests();
        // Set again after the reset. SetServiceReady is left out on purpose of the test: with a
        // service but no readiness, events must wait.
        AnalyticsManager::SetService(service);
    }
};

TEST_F(AnalyticsBeforeReady, EventsWaitAndGoOutOnceAtTheFlushWithTheirParameters) {
    AnalyticsManager::LogEvent("typed", {{"a", 1}, {"b", "x"}});
    AnalyticsManager::LogEvent("plain");
    // Wider than the queue's 32-bit integers: it waits without losing its high half.
    AnalyticsManager::LogEvent("wide", "n", int64_t(5'000'000'000));
    // Neither the service nor the social SDK may see an event early; both are held back by the
    // same wait.
    EXPECT_TRUE(service->events.empty());
    EXPECT_TRUE(social->names.empty());
    ASSERT_EQ(AnalyticsManager::PendingEvents().size(), 3u);

    AnalyticsManager::SetServiceReady(true);
    AnalyticsManager::FlushPendingEvents();
    // The second flush must find the queue empty; if the first left events in it, the names below
    // would appear twice.
    AnalyticsManager::FlushPendingEvents();
    ASSERT_EQ(service->Names(), (std::vector<std::string>{"typed", "plain", "wide"}));
    EXPECT_EQ(service->events[0].Field("a"), "1");
    EXPECT_EQ(service->events[0].Field("b"), "x");
    EXPECT_TRUE(service->events[1].fields.empty());
    EXPECT_EQ(service->events[2].Field("n"), "5000000000");
    // "plain" is missing here: at the flush, the event without parameters goes to the service
    // only.
    EXPECT_EQ(social->names, (std::vector<std::string>{"typed", "wide"}));
    EXPECT_TRUE(AnalyticsManager::PendingEvents().empty());

    // Once ready, a new event skips the queue and arrives without a further flush.
    AnalyticsManager::LogEvent("after");
    EXPECT_EQ(service->events.back().name, "after");
    EXPECT_TRUE(AnalyticsManager::PendingEvents().empty());
}

// With 25 events too many, numbers 0 to 24 are dropped and the front of the queue is number 25.
// The newest events survive, and the drops are counted.
TEST_F(AnalyticsBeforeReady, TheWaitingQueueIsBoundedOldestFirst) {
    const size_t total = AnalyticsManager::kMaxPendingEvents + 25;
    for (size_t i = 0; i < total; ++i) AnalyticsManager::LogEvent("e", {{"i", static_cast<int>(i)}});
    ASSERT_EQ(AnalyticsManager::PendingEvents().size(), AnalyticsManager::kMaxPendingEvents);
    EXPECT_EQ(AnalyticsManager::PendingDropped(), 25u);
    EXPECT_EQ(AnalyticsManager::PendingEvents().front().parameters->front().ValueInt, 25);
}

// Five parameters go in and two come out. The 100-character text, the empty text and the one with
// an empty name are each left out, and the event is still sent with the rest.
TEST_F(AnalyticsManagerTest, TextValuesOfAtMost99CharactersAreSentLongerOnesDropped) {
    AnalyticsManager::LogEvent(
        "t",
        {{"ok", std::string(99, 'a')}, {"long", std::string(100, 'b')}, {"empty", ""}, {"", 3}, {"n", 7}});
    ASSERT_EQ(service->events.size(), 1u);
    const auto& e = service->events[0];
    ASSERT_EQ(e.fields.size(), 2u);
    EXPECT_EQ(e.fields[0].first, "ok");
    EXPECT_EQ(e.fields[1], (std::pair<std::string, std::string>{"n", "7"}));
    // The social SDK gets the filtered parameters too.
    EXPECT_FALSE(social->maps.back().contains("long"));
}

// Each minute or day goes to the service and the social SDK as a general event. Certain values add
// a milestone, which is plain for the service, has "fb_" for the social SDK and "af_" for
// attribution. Attribution gets the milestone alone, so 3 minutes leaves it empty.
TEST_F(AnalyticsManagerTest, MinuteAndDayMilestonesGoToAllThreeServices) {
    struct Case {
        bool minutes;
        int value;
        std::vector<std::string> service, social, attribution;
    };
    const std::vector<Case> cases{
        {true, 3, {"timer_min_passed"}, {"timer_min_passed"}, {}},
        {true,
         5,
         {"timer_min_passed", "timer_5min_passed"},
         {"timer_min_passed", "fb_timer_5min_passed"},
         {"af_timer_5min_passed"}},
        {true,
         60,
         {"timer_min_passed", "timer_60min_passed"},
         {"timer_min_passed", "fb_timer_60min_passed"},
         {"af_timer_60min_passed"}},
        {false, 3, {"timer_days_passed"}, {"timer_days_passed"}, {}},
        {false,
         4,
         {"timer_days_passed", "timer_4day_passed"},
         {"timer_days_passed", "fb_timer_4day_passed"},
         {"af_timer_4day_passed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.minutes ? "minute " : "day ") + std::to_string(c.value));
        // The recorders are shared by all the cases, so names left from the last one would spoil
        // the comparison.
        service->events.clear();
        social->names.clear();
        attribution->names.clear();
        if (c.minutes)
            AnalyticsManager::LogMinutesPassed(c.value);
        else
            AnalyticsManager::LogDaysPassed(c.value);
        EXPECT_EQ(service->Names(), c.service);
        EXPECT_EQ(social->names, c.social);
        EXPECT_EQ(attribution->names, c.attribution);
        // The general event comes first, and its number is under "id" for minutes but "value" for
        // days.
        EXPECT_EQ(service->events[0].Field(c.minutes ? "id" : "value"), std::to_string(c.value));
    }
}

// A count of 4 is no milestone and sends nothing. At 5 with day zero today, the plain event is
// followed by its "_D0" twin; with an older day zero, only one event goes out.
TEST_F(AnalyticsManagerTest, RewardedAdMilestonesNameTheirCountPurchaseAndFirstDay) {
    // Whole days since the epoch, the same unit as dayZero, so the two can be compared directly.
    const int today = static_cast<int>(std::time(nullptr) / 86400);
    struct Case {
        int64_t count;
        bool firstPurchased;
        int dayZero;
        std::vector<std::string> sent;
    };
    for (const auto& c : std::vector<Case>{{4, true, today, {}},
                                           {5, true, today, {"ad_rw_watch_5", "ad_rw_watch_5_D0"}},
                                           {5, false, today - 1, {"ad_rw_watch_5_iap"}},
                                           {20, true, today - 3, {"ad_rw_watch_20"}}}) {
        SCOPED_TRACE(c.count);
        service->events.clear();
        world->firstPurchased = c.firstPurchased;
        world->dayZero = c.dayZero;
        AnalyticsManager::LogRwAdWatchCount(c.count);
        EXPECT_EQ(service->Names(), c.sent);
    }
}

// The first 0.004 is under a cent and is only stored. Adding 0.007 makes 0.011, which is past
// 0.01, so the sum is reported in one event and the store goes back to zero.
TEST_F(AnalyticsManagerTest, AdRevenueCarriesOverUntilACentThenReportsAndResets) {
    // The total lives in the preferences, so a remainder from elsewhere would shift the sums
    // below.
    Platform::PlayerPrefs::DeleteKey("daily_revenue");
    ImpressionData first{"net", "unit", "REWARDED", "", "DE", 0.004};
    AnalyticsManager::LogAdsRevenue(&first);
    EXPECT_TRUE(service->events.empty());
    // The total is kept as a float, which cannot hold 0.004 exactly, hence the tolerance.
    EXPECT_NEAR(Platform::PlayerPrefs::GetFloat("daily_revenue", 0), 0.004, 1e-6);
    ImpressionData second{"", "unit", "REWARDED", "bonus", "DE", 0.007};
    AnalyticsManager::LogAdsRevenue(&second);
    ASSERT_EQ(service->Names(), (std::vector<std::string>{"daily_ad_revenue"}));
    EXPECT_NEAR(std::stod(service->events[0].Field("value").substr(2)), 0.011, 1e-6);
    EXPECT_EQ(service->events[0].Field("currency"), "USD");
    // The default of 1 would come back if the key were gone, so 0 shows that the total was written
    // as zero and not deleted.
    EXPECT_EQ(Platform::PlayerPrefs::GetFloat("daily_revenue", 1), 0.0f);
    // Attribution hears of each impression at once, including the one under a cent. The first has
    // no placement and the second no network, and each blank is sent as "unknown".
    ASSERT_EQ(attribution->revenue.size(), 2u);
    EXPECT_EQ(attribution->revenue[0].at("placement"), "unknown");
    EXPECT_EQ(attribution->revenue[1].at("network"), "unknown");

    service->events.clear();
    // One impression makes two events, and the blank placement is filled with "unknown" in both,
    // under "context" in the first and "placement" in the second.
    AnalyticsManager::Log_Ad_Impression(&first, 7);
    ASSERT_EQ(service->Names(), (std::vector<std::string>{"ad_impression", "ad_revenue_sdk"}));
    EXPECT_EQ(service->events[0].Field("context"), "unknown");
    EXPECT_EQ(service->events[1].Field("placement"), "unknown");
    EXPECT_EQ(service->events[1].Field("level"), "7");
}

// Reaching level 1 only starts it, as there is no level before it to end. Reaching 4 ends level 3
// and then starts 4, in that order.
TEST_F(AnalyticsManagerTest, LevelsAndPlayModeFollowTheWorld) {
    AnalyticsManager::LogOnLevelIncrease(1);
    AnalyticsManager::LogOnLevelIncrease(4);
    ASSERT_EQ(service->Names(), (std::vector<std::string>{"level_start", "level_end", "level_start"}));
    EXPECT_EQ(service->events[0].Field("level"), "1");
    EXPECT_EQ(service->events[1].Field("level"), "3");
    EXPECT_EQ(service->events[2].Field("level"), "4");
    EXPECT_EQ(service->events[2].Field("play_mode"), "Moorvale");

    // A missing hotel gives the same mode as hotel 1, while a number outside the known ones, here
    // 3, gives "None".
    for (auto [hotel, mode] : std::vector<std::pair<std::optional<int>, std::string>>{
             {2, "MountainMoorvale"}, {3, "None"}, {std::nullopt, "Moorvale"}}) {
        world->hotel = hotel;
        AnalyticsManager::LogProgressReached(9, "RoomUnlock", "room_3");
        EXPECT_EQ(service->events.back().Field("play_mode"), mode);
    }
    // The loop ended with no hotel, so it is set again for the full look at the event.
    world->hotel = 2;
    AnalyticsManager::LogProgressReached(9, "RoomUnlock", "room_3");
    const auto& progress = service->events.back();
    // Most of these come from the test world and not from the call: 150 seconds of play give "2",
    // and the hotel number 2 gives "Hotel2".
    for (auto [name, value] : {std::pair{"progress", "9"},
                               {"hotel_number", "Hotel2"},
                               {"prestige_loop", "2"},
                               {"playtime_total", "2"},
                               {"current_money", "1234"},
                               {"action_type", "RoomUnlock"},
                               {"entity_id", "room_3"}})
        EXPECT_EQ(progress.Field(name), value) << name;
}

// The earn call passes a booster and the spend call has none, so the spend event must lack the
// field altogether, not carry it empty.
TEST_F(AnalyticsManagerTest, ResourceEventsCarryTheirValuesAndAMissingKindIsAnErrorButStillSent) {
    AnalyticsManager::LogResourceEarn("3", 50, 150, "Cash", "Room", "Continuity", "Coin");
    AnalyticsManager::LogResourceSpend("3", 20, 130, "Gem", "UnlockRoom", "Continuity");
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(service->events.size(), 2u);
    const auto& earn = service->events[0];
    EXPECT_EQ(earn.name, "resource_source");
    for (auto [name, value] : {std::pair{"play_mode", "Moorvale"},
                               {"level", "3"},
                               {"virtual_currency_name", "Cash"},
                               {"amount", "50"},
                               {"balance", "150"},
                               {"item", "Room"},
                               {"item_type", "Continuity"},
                               {"booster", "Coin"}})
        EXPECT_EQ(earn.Field(name), value) << name;
    EXPECT_EQ(service->events[1].name, "resource_sink");
    EXPECT_EQ(service->events[1].Field("booster"), "<missing>");

    // Either the item or its category being "None" is enough for the error. The booster is "None"
    // in both rows and adds no second error.
    for (auto [item, category] : {std::pair{"None", "Reward"}, {"Levelup", "None"}}) {
        SCOPED_TRACE(std::string(item) + "/" + category);
        errors.clear();
        const size_t before = service->events.size();
        AnalyticsManager::LogResourceEarn("1", 5, 5, "Cash", item, category, "None");
        EXPECT_EQ(errors, (std::vector<std::string>{"item source is null!"}));
        // The error is a warning to the developer: the event goes out all the same.
        EXPECT_EQ(service->events.size(), before + 1);
    }
}

// An empty event id is refused by each way of logging tried here. The third call has a valid id
// but an empty parameter name, which gives the shorter message and also sends nothing.
TEST_F(AnalyticsManagerTest, EmptyIdsAreErrorsAndSendNothing) {
    AnalyticsManager::LogEvent("");
    AnalyticsManager::LogEvent("", {{"a", 1}});
    AnalyticsManager::LogEvent("x", "", int64_t(1));
    AnalyticsManager::LogEventGgFbAf("");
    EXPECT_TRUE(service->events.empty());
    EXPECT_EQ(errors, (std::vector<std::string>{"Analytics Event Id Null", "Analytics Event Id Null",
                                                "Analytics Null", "Analytics Event Id Null"}));
}

// Sending twice the limit plus 7 makes the list overflow well past one full round. What stays must
// be the last kMaxKeptEvents numbers, ending at total - 1.
TEST_F(AnalyticsManagerTest, OnlyTheLatestSentEventsAreKept) {
    const size_t total = AnalyticsManager::kMaxKeptEvents * 2 + 7;
    for (size_t i = 0; i < total; ++i) AnalyticsManager::LogEvent("e", {{"i", static_cast<int>(i)}});
    const auto& sent = AnalyticsManager::SentEvents();
    ASSERT_EQ(sent.size(), AnalyticsManager::kMaxKeptEvents);
    EXPECT_EQ(sent.back().Params.front().ValueInt, static_cast<int>(total - 1));
    // Each number must be one more than its neighbour's, so together with the last value this
    // fixes the whole kept range without a gap or a swap.
    for (size_t k = 1; k < sent.size(); ++k)
        ASSERT_EQ(sent[k].Params.front().ValueInt, sent[k - 1].Params.front().ValueInt + 1);
}

// The snapshot has the most parameters of any event: each of its names, and its own, is a word of
// the vocabulary.
TEST_F(AnalyticsManagerTest, TheSnapshotSpeaksTheVocabulary) {
    using namespace Brisko::Analytics;
    // The 20 arguments arrive as 21 parameters, one more than the caller passes.
    AnalyticsManager::LogPlayerStateSnapshot(12, 3, 1, 0, 2, 5000, 7, 40, 3, 4, 2, 1, 1, 0, "RoomUnlock",
                                             "Hotel1Room1", 30, 1, 2, "periodic");
    const auto events = AnalyticsManager::AllEvents();
    // Stops the test here if nothing was logged, since back() on an empty list is undefined.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().Name, ToString(AnalyticEventID::player_state_snapshot));
    ASSERT_EQ(events.back().Params.size(), 21u);
    for (const auto& p : events.back().Params)
        EXPECT_NE(std::find(kAnalyticParamNames.begin(), kAnalyticParamNames.end(), p.ParamName),
                  kAnalyticParamNames.end())
            << p.ParamName;
}

}  // namespace
