// The play-time timers on test clocks: sessions, minute and day milestones, and the running total
// surviving a kill (it is saved every minute, not only at a pause).
#include <gtest/gtest.h>

#include "game/services/AnalyticsTimerService.h"
#include "kit/analytics/AnalyticsManager.h"
#include "kit/utils/DateUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/kit/analytics/AnalyticsTestSupport.h"
#include "tests/kit/utils/ScriptedClock.h"

using Brisko::Analytics::AnalyticsManager;
using Game::Services::AnalyticsTimerService;
using Platform::PlayerPrefs;

namespace {

constexpr int64_t kTicksPerMinute = 60 * AnalyticsTimerService::kTicksPerSecond;

// Runs the service on two hand-driven clocks: utc is the calendar in ticks, real is the frame
// clock in seconds. Both have to move together, or the service would see a day pass without play
// time or the reverse.
class AnalyticsTimerTest : public AnalyticsTest::FreshAnalytics {
protected:
    // The clock lambdas read the fields at each call, so changing utc or real is enough to move
    // time.
    void SetUp() override {
        FreshAnalytics::SetUp();
        PlayerPrefs::SetStore(store);
        // The calendar in milliseconds; the test keeps ticks, the unit the service stores.
        Dask::Utils::DateUtils::Clock.Override(TestDoubles::ClockAt([this] {
            // kTicksPerSecond / 1000 is the number of ticks in a millisecond, so the starting utc
            // comes out as 1,800,000,000,000 ms.
            return (utc - AnalyticsTimerService::kUnixEpochTicks) /
                   (AnalyticsTimerService::kTicksPerSecond / 1000);
        }));
        Dask::Utils::FrameClock::Clock.Override(TestDoubles::FrameClockAt([this] { return real; }));
    }
    void TearDown() override {
        // The service ends while the test clocks and the store are still in place, because its end
        // may use them.
        Stop();
        Dask::Utils::DateUtils::Clock.Reset();
        Dask::Utils::FrameClock::Clock.Reset();
        PlayerPrefs::SetStore(nullptr);
        FreshAnalytics::TearDown();
    }
    // Also serves as a restart: after Kill it loads from the same store, as a new process would.
    AnalyticsTimerService* Start() {
        object = Platform::GameObject::Create("Timers");
        timers = object->AddComponent<AnalyticsTimerService>();
        timers->Load();
        return timers;
    }
    // The process ends without a pause: what its end would write never reaches the store.
    void Kill() {
        if (!object) return;
        // Writes made during destruction land in this throwaway store. The real one comes back
        // afterwards with only what was saved while playing.
        PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        Platform::Object::DestroyImmediate(object);
        PlayerPrefs::SetStore(store);
        object = nullptr;
        timers = nullptr;
    }
    void Stop() {
        if (object) Platform::Object::DestroyImmediate(object);
        object = nullptr;
    }
    // Moves both clocks by one step and then updates, so the service sees time in pieces of that
    // size. 3594 s in steps of 6 make 599 updates.
    void Play(double seconds, double step = 1) {
        for (double t = 0; t < seconds; t += step) {
            real += step;
            utc += static_cast<int64_t>(step * AnalyticsTimerService::kTicksPerSecond);
            timers->Update();
        }
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : AnalyticsManager::EventNames()) n += e == name;
        return n;
    }
    std::vector<int> Reported(const std::string& name, const std::string& param) const {
        std::vector<int> out;
        // Takes the value from the first parameter by position, and at(0) throws if an event has
        // none.
        for (const auto& e : AnalyticsManager::AllEvents())
            if (e.Name == name) out.push_back(e.Params.at(0).ValueInt);
        (void)param;
        return out;
    }

    int64_t utc =
        AnalyticsTimerService::kUnixEpochTicks + 1'800'000'000LL * AnalyticsTimerService::kTicksPerSecond;
    double real = 10;
    // Kept by the fixture, not by the service, so it outlives a kill and a restart.
    std::shared_ptr<Platform::MemoryKeyValueStore> store = std::make_shared<Platform::MemoryKeyValueStore>();
    Platform::GameObject* object = nullptr;
    AnalyticsTimerService* timers = nullptr;
};

TEST_F(AnalyticsTimerTest, AFirstStartSetsDayZeroCountsOneSessionAndReportsNoDay) {
    Start();
    // Whole days since the Unix epoch: 1,800,000,000 / 86,400 is 20,833 once the fraction is
    // dropped.
    EXPECT_EQ(timers->DayZero(), 1'800'000'000 / 86400);
    EXPECT_EQ(timers->SessionsNum(), 1);
    EXPECT_EQ(Count("timer_days_passed"), 0);
    EXPECT_EQ(Count("timer_min_passed"), 0);
}

TEST_F(AnalyticsTimerTest, MinutesAreReportedOneAtATimeUpToAndIncludingTheSixtieth) {
    Start();
    // Stops at 59 min 54 s, one step before the hour. The next three minutes run past 62 minutes,
    // so a 61st report would show up in the count.
    Play(59 * 60 + 54, 6);
    EXPECT_EQ(timers->LastReportedMinutes(), 59);
    Play(3 * 60, 6);
    const auto minutes = Reported("timer_min_passed", "id");
    ASSERT_EQ(minutes.size(), 60u);
    EXPECT_EQ(minutes.front(), 1);
    EXPECT_EQ(minutes.back(), 60);
    EXPECT_EQ(Count("timer_60min_passed"), 1);
}

TEST_F(AnalyticsTimerTest, AShortPauseContinuesTheSessionAndAFiveMinuteOneStartsANewOne) {
    Start();
    Play(30);
    struct Case {
        int64_t pause;
        int sessions;
    };
    // One second under the limit continues the session, and exactly five minutes starts a new one.
    for (const Case c : {Case{4 * kTicksPerMinute + 59 * AnalyticsTimerService::kTicksPerSecond, 1},
                         Case{5 * kTicksPerMinute, 2}}) {
        SCOPED_TRACE(c.pause);
        timers->OnApplicationPause(true);
        utc += c.pause;
        // The frame clock moves too, so a service that counted the pause would show far more than
        // 30 s at the end.
        real += static_cast<double>(c.pause) / AnalyticsTimerService::kTicksPerSecond;
        timers->OnApplicationPause(false);
        EXPECT_EQ(timers->SessionsNum(), c.sessions);
    }
    // Paused time is not play time.
    EXPECT_NEAR(timers->TotalTime(), 30, 1e-6);
}

TEST_F(AnalyticsTimerTest, ThreeDaysLaterTheNewSessionReportsDayThreeOnce) {
    Start();
    Play(10);
    timers->OnApplicationPause(true);
    Kill();
    // Three full days of 1440 minutes pass with no process running. Only day three is reported,
    // and the days between are not made up.
    utc += 3 * 1440 * kTicksPerMinute;
    Start();
    EXPECT_EQ(Reported("timer_days_passed", "value"), (std::vector<int>{3}));
    EXPECT_EQ(Count("timer_2day_passed"), 0);
    // A resume with no time in between must not report the same day again.
    timers->OnApplicationPause(true);
    timers->OnApplicationPause(false);
    EXPECT_EQ(Reported("timer_days_passed", "value").size(), 1u);
}

TEST_F(AnalyticsTimerTest, AKilledProcessLosesAtMostAMinuteOfPlayTime) {
    Start();
    Play(150);
    Kill();
    Start();
    // Of 150 s played, at most the last 60 may be lost, which leaves 90. The upper limit catches
    // time counted twice on loading.
    EXPECT_GE(timers->TotalTime(), 90);
    EXPECT_LE(timers->TotalTime(), 150);
}

}  // namespace
