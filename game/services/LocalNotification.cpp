/*
 * Plans local reminders through the notification centre in two passes: one sets reminders a delay
 * after now, the other sets a week of reminders at a fixed local hour. Both run when the switch
 * goes on and again at each refresh from Update, replacing what they planned before.
 * InitManagerAndChannel must run first, as Update does nothing until then. A reminder's id is its
 * kind's number plus an offset, which is how a later pass finds it to cancel.
 */
#include "game/services/LocalNotification.h"

#include <ctime>

#include "kit/core/Log.h"
#include "kit/utils/DateUtils.h"
#include "kit/utils/FrameClock.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/KeyValueStore.h"

namespace Game::Services {

REGISTER_COMPONENT(LocalNotification);

namespace {
constexpr Orl::LocalNotiType kKinds[] = {Orl::LocalNotiType::None,
                                         Orl::LocalNotiType::txtPushComeback2D,
                                         Orl::LocalNotiType::txtPushComeback7D,
                                         Orl::LocalNotiType::txtPushNewDay,
                                         Orl::LocalNotiType::txtPushLunch,
                                         Orl::LocalNotiType::txtPushNight};
}  // namespace

int64_t LocalNotification::Now() {
    return Dask::Utils::DateUtils::UtcSecondNow();
}
double LocalNotification::RealNow() {
    return Dask::Utils::FrameClock::Now();
}

int64_t LocalNotification::LocalDateTime(int64_t now, int days, int hour, int minute, int second) {
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&t, &local);
    // The day may run past the month's end, since mktime carries it over: 31 January plus 1
    // becomes 1 February.
    local.tm_mday += days;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // Lets mktime work out whether summer time applies on the target day, so noon stays noon
    // across a clock change.
    local.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&local));
}

bool LocalNotification::IsOn() {
    // The live component's flag wins over storage; with neither, reminders count as on.
    if (auto* live = Registered()) return live->_isOn;
    return Platform::PlayerPrefs::GetInt(NOTIFICATION_SETTING_KEY, 1) == 1;
}

void LocalNotification::SetIsOn(bool on) {
    if (auto* live = Registered()) {
        live->ApplySwitch(on);
        return;
    }
    // With no live component, switching on just stores the choice; the reminders are planned when
    // InitManagerAndChannel reads it.
    Platform::PlayerPrefs::SetInt(NOTIFICATION_SETTING_KEY, on ? 1 : 0);
    if (!on) {
        Center->CancelAll();
        Center->Commit();
    }
}

void LocalNotification::ApplySwitch(bool on) {
    // Set before scheduling, because SendNotificationDateTime drops everything while the flag is
    // off.
    _isOn = on;
    Platform::PlayerPrefs::SetInt(NOTIFICATION_SETTING_KEY, on ? 1 : 0);
    if (!on) {
        Center->CancelAll();
        Center->Commit();
        return;
    }
    ScheduleRemindPlayGameNoti();
    ScheduleLocalNoti();
}

void LocalNotification::InitManagerAndChannel() {
    // The channel must exist before ApplySwitch, which schedules at once and copies the channel's
    // id into each reminder.
    _channel = Channel{};
    _initialized = true;
    ApplySwitch(Platform::PlayerPrefs::GetInt(NOTIFICATION_SETTING_KEY, 1) == 1);
    // The desktop asks no permission: when something can show the reminders, the refresh runs.
    _refreshing = Center->CanDeliver();
    // ApplySwitch has just planned everything, so the first refresh waits a full interval.
    _lastRefresh = RealNow();
}

void LocalNotification::Update() {
    if (!_initialized) return;
    // The centre is polled each frame, even when no refresh is due.
    Center->Poll(Now());
    if (!_refreshing || RealNow() - _lastRefresh < kRefreshSeconds) return;
    _lastRefresh = RealNow();
    ScheduleRemindPlayGameNoti();
    ScheduleLocalNoti();
}

// Delays count from now, so each refresh pushes these reminders further off: with a delay of
// 3,600, a pass at second 1,000 plans 4,600 and one at 1,060 moves it to 4,660.
void LocalNotification::ScheduleRemindPlayGameNoti() {
    for (const auto kind : kKinds) {
        const auto [title, body, hour, delay] = Orl::OrlDefine::GetLocalNotiInfo(kind);
        (void)hour;
        // A negative delay marks a kind without a delayed reminder; 0 is valid.
        if (title.empty() || body.empty() || delay < 0) continue;
        Center->Cancel(static_cast<int>(kind));
        SendNotification(title, body, kind, delay);
    }
    Center->Commit();
}

void LocalNotification::ScheduleLocalNoti() {
    for (const auto kind : kKinds) {
        const auto [title, body, hour, delay] = Orl::OrlDefine::GetLocalNotiInfo(kind);
        (void)delay;
        // A negative hour marks a kind without a daily reminder; hour 0 is midnight.
        if (title.empty() || body.empty() || hour < 0) continue;
        ScheduleDailyNotiSevenDays(title, body, kind, hour, 0);
    }
    Center->Commit();
}

void LocalNotification::ScheduleDailyNotiSevenDays(const std::string& title, const std::string& body,
                                                   Orl::LocalNotiType notiType, int hour, int minute) {
    const int base = static_cast<int>(notiType);
    // Offsets count days from today, so yesterday's offset 1 is today's offset 0. Clearing all
    // seven before planning avoids leftovers from the earlier numbering. A kind numbered 100 would
    // use ids 100 to 106, so daily kinds need numbers at least seven apart.
    for (int i = 0; i < 7; ++i) Center->Cancel(base + i);
    // Read once, so the seven dates share one starting day even if midnight passes during the
    // loop.
    const int64_t now = Now();
    // Today's one is kept even when its hour has passed; the centre does not schedule a past time.
    for (int i = 0; i < 7; ++i)
        SendNotificationDateTime(i, title, body, notiType, LocalDateTime(now, i, hour, minute));
}

void LocalNotification::SendNotification(const std::string& title, const std::string& body,
                                         Orl::LocalNotiType notiType, int64_t afterSecond) {
    // Offset 0 gives the kind's own number, the id that ScheduleRemindPlayGameNoti cancels before
    // it plans again.
    SendNotificationDateTime(0, title, body, notiType, Now() + afterSecond);
}

// Both passes and the test series end here. It does not commit; the callers do that once after
// their loops.
void LocalNotification::SendNotificationDateTime(int id, const std::string& title, const std::string& body,
                                                 Orl::LocalNotiType notiType, int64_t deliveryUnixSeconds) {
    if (!_isOn) return;
    auto noti = Center->NewNotification();
    if (!noti) {
        // Only a centre that could deliver owes one; the stand-in drops reminders by design.
        if (Center->CanDeliver()) Log::Error("Noti is null ???");
        return;
    }
    noti->Id = static_cast<int>(notiType) + id;
    noti->Title = title;
    noti->Body = body;
    noti->Group = _channel.Id;
    noti->DeliveryUnixSeconds = deliveryUnixSeconds;
    noti->SmallIcon = _smallIcon;
    noti->LargeIcon = _largeIcon;
    noti->RemoveOnTap = true;
    Center->Schedule(*noti, Now());
}

void LocalNotification::DisplayPendingNotiQueue() {
    Log::Info("pending Noti COUNT:" + std::to_string(Center->PendingCount()));
    for (const int id : Center->PendingIds()) Log::Info("Noti :" + std::to_string(id));
}

void LocalNotification::ScheduleTestNotiSevenMins(const std::string& title, const std::string& body,
                                                  Orl::LocalNotiType notiType) {
    const int base = static_cast<int>(notiType);
    // These twenty ids include the seven daily ones of the same kind, so the test series replaces
    // them.
    for (int i = 0; i < 20; ++i) Center->Cancel(base + i);
    const int64_t now = Now();
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&t, &local);
    for (int k = 0; k < 20; k += 2) {
        // Minutes may pass 59 and mktime carries them: started at 10:58, k = 4 asks for minute 62,
        // which is 11:02. Each step plans two reminders, 29 and 59 seconds on, under ids k and k +
        // 1, so the series covers twenty minutes.
        const int64_t minuteStart = LocalDateTime(now, 0, local.tm_hour, local.tm_min + k);
        SendNotificationDateTime(k, title + "_" + std::to_string(k), body, notiType, minuteStart + 29);
        SendNotificationDateTime(k + 1, title + "_" + std::to_string(k) + "_1", body, notiType,
                                 minuteStart + 59);
    }
    Center->Commit();
}

}  // namespace Game::Services
