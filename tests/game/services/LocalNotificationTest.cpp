// The game's reminder schedule on a fixed clock: what a fresh install schedules, the switch, the
// comeback reminders following play, no daily reminder at an hour already gone, and a session's
// schedule delivered on a desktop notification service (a private bus with a mock daemon).
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "game/services/LocalNotification.h"
#include "kit/utils/DateUtils.h"
#include "kit/utils/ManualSingletonMono.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/services/ReminderTimers.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/text/Localization.h"
#include "tests/kit/utils/ScriptedClock.h"
#include "tests/platform/services/PrivateNotificationBus.h"

using Game::Services::LocalNotification;
using Platform::DesktopNotifier;
using Platform::NotificationCenter;
using Platform::PlayerPrefs;

namespace {

// Checks which reminders LocalNotification leaves pending in a NotificationCenter, and for when,
// with time in the test's hands. The first fixture builds the center with no file, no notifier and
// timers that do nothing, so results are read back through Pending() and WasDelivered(). Two
// clocks move separately there: `now` is wall time in seconds and decides delivery times, while
// `real` feeds the frame clock and has to advance before an Update that should refresh the
// schedule. The second fixture runs whole sessions on a notifier connected to the bus, with one
// file carrying the schedule between them. Both replace process-wide state, which their teardown
// resets.
class NullTimers final : public Platform::IReminderTimers {
public:
    void Arm(const Platform::ScheduledNotification&) override {}
    void Disarm(int) override {}
    void DisarmAll() override {}
    const char* Name() const override { return "none"; }
};

class LocalNotificationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The memory store starts empty, so no switch setting is saved yet and Init takes the path
        // of a first start.
        PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        Platform::Localization::ResetForTests();
        ASSERT_TRUE(Platform::Localization::LoadFromContent());
        Platform::Localization::SetLanguage("en");
        center = std::make_shared<Platform::NotificationCenter>(std::filesystem::path{}, nullptr,
                                                                std::make_unique<NullTimers>());
        LocalNotification::Center.Override(
            std::make_shared<Game::Services::DesktopLocalNotificationCenter>(center));
        // The clock is fed milliseconds, hence the factor of 1000. The lambda reads `now` at the
        // time of the call, so a test moves the clock by changing the field, with no new override.
        Dask::Utils::DateUtils::Clock.Override(TestDoubles::ClockAt([this] { return now * 1000; }));
        Dask::Utils::FrameClock::Clock.Override(TestDoubles::FrameClockAt([this] { return real; }));
    }
    void TearDown() override {
        // The component goes first, while the center and both clocks it works with are still the
        // test's own.
        if (object) Platform::Object::DestroyImmediate(object);
        LocalNotification::Center.Reset();
        Dask::Utils::DateUtils::Clock.Reset();
        Dask::Utils::FrameClock::Clock.Reset();
        Dask::Utils::ManualSingletons::ResetAllForTests();
        PlayerPrefs::SetStore(nullptr);
    }
    LocalNotification* Start() {
        object = Platform::GameObject::Create("Notifications");
        auto* n = object->AddComponent<LocalNotification>();
        n->Init();
        return n;
    }
    std::set<int> PendingIds() const {
        std::set<int> ids;
        for (const auto& [id, n] : center->Pending()) ids.insert(id);
        return ids;
    }
    // The id is the base of a daily kind plus the day offset: 30 to 36, 40 to 46 and 50 to 56.
    // With the two comeback ids that makes 2 + 3 * 7 = 23.
    static std::set<int> AllIds() {
        std::set<int> ids{10, 20};
        for (int base : {30, 40, 50})
            for (int i = 0; i < 7; ++i) ids.insert(base + i);
        return ids;
    }

    // Half past midnight, local time: every daily hour of today is still to come.
    int64_t now = LocalNotification::LocalDateTime(1'800'000'000, 0, 0, 30);
    double real = 100;
    std::shared_ptr<Platform::NotificationCenter> center;
    Platform::GameObject* object = nullptr;
};

TEST_F(LocalNotificationTest, AFreshInstallSchedulesBothComebacksAndSevenDaysOfDailies) {
    Start();
    EXPECT_EQ(PendingIds(), AllIds());
    const auto& pending = center->Pending();
    // 172800 seconds are two days and 604800 are seven, both counted from the moment of Init.
    EXPECT_EQ(pending.at(10).DeliveryUnixSeconds, now + 172800);
    EXPECT_EQ(pending.at(20).DeliveryUnixSeconds, now + 604800);
    EXPECT_EQ(pending.at(30).DeliveryUnixSeconds, LocalNotification::LocalDateTime(now, 0, 9, 0));
    // Id 46 is base 40 plus day offset 6, so it falls at 13:00 six days from today.
    EXPECT_EQ(pending.at(46).DeliveryUnixSeconds, LocalNotification::LocalDateTime(now, 6, 13, 0));
    EXPECT_EQ(pending.at(56).Group, "OrlNotiChannelId");
    EXPECT_EQ(pending.at(56).SmallIcon, "icon_0");
    EXPECT_EQ(pending.at(56).LargeIcon, "icon_1");
    EXPECT_EQ(pending.at(10).Title,
              Platform::Localization::Translate("Notification/txtPushComeback2D").value_or("<missing>"));
    // The default of -1 would come back if the key had not been written, so 1 shows that Init
    // stored the setting itself.
    EXPECT_EQ(PlayerPrefs::GetInt(LocalNotification::NOTIFICATION_SETTING_KEY, -1), 1);
}

TEST_F(LocalNotificationTest, TheSwitchCancelsEverythingAndBringsItBack) {
    Start();
    LocalNotification::SetIsOn(false);
    EXPECT_FALSE(LocalNotification::IsOn());
    EXPECT_EQ(PlayerPrefs::GetInt(LocalNotification::NOTIFICATION_SETTING_KEY, -1), 0);
    EXPECT_TRUE(center->Pending().empty());
    // The refresh goes on while off, and schedules nothing.
    real += 31;
    object->GetComponent<LocalNotification>()->Update();
    EXPECT_TRUE(center->Pending().empty());
    LocalNotification::SetIsOn(true);
    EXPECT_EQ(PlayerPrefs::GetInt(LocalNotification::NOTIFICATION_SETTING_KEY, -1), 1);
    // `now` still stands at half past midnight, so none of today's hours has passed and the full
    // set returns.
    EXPECT_EQ(PendingIds(), AllIds());
}

TEST_F(LocalNotificationTest, ComebackRemindersFollowTheLastRefreshNotTheStartOfPlay) {
    auto* n = Start();
    const int64_t start = now;
    // Twenty steps of 30 seconds make 600. Both clocks move together, and the last step has to
    // refresh too, or the reminders would lag behind start + 600.
    for (int step = 0; step < 20; ++step) {
        now += 30;
        real += 30;
        n->Update();
    }
    EXPECT_EQ(center->Pending().at(10).DeliveryUnixSeconds, start + 600 + 172800);
    EXPECT_EQ(center->Pending().at(20).DeliveryUnixSeconds, start + 600 + 604800);
}

TEST_F(LocalNotificationTest, TodaysHourAlreadyGoneIsNotScheduledAndADeliveredOneNotRepeated) {
    // Ten seconds before nine, today's morning reminder (id 30) is still ahead and must be
    // pending.
    now = LocalNotification::LocalDateTime(now, 0, 8, 59, 50);
    auto* n = Start();
    ASSERT_TRUE(PendingIds().count(30));
    // Wall time passes to 09:00:10, and the frame clock moves far enough for Update to refresh.
    now += 20;
    real += 31;
    n->Update();
    const int64_t nine = LocalNotification::LocalDateTime(now, 0, 9, 0);
    // A delivery is looked up by id and delivery time together, so this asks about today's nine
    // o'clock and no other day's.
    EXPECT_TRUE(center->WasDelivered(30, nine));
    EXPECT_FALSE(PendingIds().count(30));
    // Tomorrow's morning reminder and today's one at 13:00 are untouched by the delivery of id 30.
    EXPECT_TRUE(PendingIds().count(31));
    EXPECT_TRUE(PendingIds().count(40));
}

class GameRemindersOnTheDesktop : public NotificationTest::PrivateNotificationBus {
protected:
    void SetUp() override {
        PrivateNotificationBus::SetUp();
        // A skip or fatal failure in the base setup only ends that function, so it has to be
        // checked here before the rest goes on.
        if (IsSkipped() || HasFatalFailure()) return;
        PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        Platform::Localization::ResetForTests();
        ASSERT_TRUE(Platform::Localization::LoadFromContent());
        Platform::Localization::SetLanguage("en");
        Dask::Utils::DateUtils::Clock.Override(TestDoubles::ClockAt([this] { return now * 1000; }));
    }
    void TearDown() override {
        LocalNotification::Center.Reset();
        Dask::Utils::DateUtils::Clock.Reset();
        Dask::Utils::ManualSingletons::ResetAllForTests();
        PlayerPrefs::SetStore(nullptr);
        PrivateNotificationBus::TearDown();
    }
    // One run of the game's reminders on the desktop service, from its start to its end.
    void Session(const std::function<void(NotificationCenter&)>& during = {}) {
        // No closed-game timers: the running game shows what falls due itself.
        auto center = std::make_shared<NotificationCenter>(file, DesktopNotifier::Connect(address), nullptr);
        ASSERT_TRUE(center->HasService());
        LocalNotification::Center.Override(
            std::make_shared<Game::Services::DesktopLocalNotificationCenter>(center));
        auto* object = Platform::GameObject::Create("Notifications");
        object->AddComponent<LocalNotification>()->Init();
        // The callback runs while the component and the center are both alive, so it can poll the
        // center and turn the switch.
        if (during) during(*center);
        Platform::Object::DestroyImmediate(object);
        LocalNotification::Center.Reset();
    }
    // Counts over the whole text Log() returns, so what an earlier session showed still counts in
    // a later check.
    size_t Shown(const std::string& text) const {
        const auto log = Log();
        size_t n = 0;
        for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }
    static std::string Title(const char* kind) {
        return Platform::Localization::Translate(std::string("Notification/") + kind).value_or(kind);
    }

    // The sessions of a test share this file, which is how the schedule of one reaches the next.
    std::filesystem::path file = dir.path() / "notifications.json";
    int64_t now = LocalNotification::LocalDateTime(1'800'000'000, 0, 0, 30);
};

TEST_F(GameRemindersOnTheDesktop, ASessionLeavesItsScheduleAndADueReminderAppearsOnceUntilSwitchedOff) {
    Session();
    EXPECT_EQ(Shown("Notify"), 0u) << "nothing is due while the session runs";
    {
        // What the closed game's timers are built from at the next start.
        NotificationCenter next(file, nullptr, nullptr);
        EXPECT_EQ(next.Pending().size(), 23u);
    }
    // A session that runs across nine o'clock: the morning reminder is shown once.
    now = LocalNotification::LocalDateTime(now, 0, 8, 59, 50);
    Session([this](NotificationCenter& center) {
        // 08:59:50 plus 15 seconds is 09:00:05. Two polls follow, one second apart, and the second
        // must not show the reminder again.
        now += 15;
        center.Poll(now);
        center.Poll(now + 1);
        EXPECT_EQ(Shown(Title("txtPushNewDay")), 1u) << Log();
        // Switched off: lunch never comes.
        LocalNotification::SetIsOn(false);
        // 13:00:05 is past the lunch hour, so this poll would show the reminder had the switch
        // stayed on.
        now = LocalNotification::LocalDateTime(now, 0, 13, 0, 5);
        center.Poll(now);
    });
    EXPECT_EQ(Shown(Title("txtPushLunch")), 0u) << Log();
    EXPECT_EQ(Shown(Title("txtPushNewDay")), 1u);
}

}  // namespace
