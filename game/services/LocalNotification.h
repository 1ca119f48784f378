#pragma once
// The game's reminders: two comeback reminders 2 and 7 days after the game last ran, and three
// daily ones (morning, lunch, night) for each of the next 7 days. Owns the player's on/off switch
// and rebuilds the whole schedule every 30 seconds while it runs, so the comeback reminders keep
// moving forward. The notifications themselves go through the session's notification centre.
#include <cstdint>
#include <memory>
#include <string>

#include "game/core/config/OrlDefine.h"
#include "game/services/LocalNotificationCenter.h"
#include "kit/core/seams/Seam.h"
#include "kit/utils/ManualSingletonMono.h"

namespace Game::Services {

class LocalNotification : public Dask::Utils::ManualSingletonMono<LocalNotification> {
public:
    static constexpr const char* NOTIFICATION_SETTING_KEY = "Notification_Setting_Key";
    static constexpr double kRefreshSeconds = 30;

    // The one channel every notification of the game belongs to.
    struct Channel {
        std::string Id = "OrlNotiChannelId";
        std::string Name = "Orl Channel";
        std::string Description = "Channel notification for Orl game";
        bool ShowsBadge = true;
        bool ShowsLights = false;
        bool Vibrates = true;
        bool HighPriority = false;
        bool IsPublic = true;
    };

    // The switch: the live object's when there is one, else the stored one (on when absent).
    static bool IsOn();
    static void SetIsOn(bool on);

    void InitManagerAndChannel();
    void Init() { InitManagerAndChannel(); }
    bool IsInitialized() const { return _initialized; }
    void ScheduleRemindPlayGameNoti();
    void ScheduleLocalNoti();
    void ScheduleDailyNotiSevenDays(const std::string& title, const std::string& body,
                                    Orl::LocalNotiType notiType, int hour, int minute);
    void SendNotification(const std::string& title, const std::string& body, Orl::LocalNotiType notiType,
                          int64_t afterSecond);
    void SendNotificationDateTime(int id, const std::string& title, const std::string& body,
                                  Orl::LocalNotiType notiType, int64_t deliveryUnixSeconds);
    void DisplayPendingNotiQueue();
    void ScheduleTestNotiSevenMins(const std::string& title, const std::string& body,
                                   Orl::LocalNotiType notiType);

    void Update() override;

    const Channel& NotificationChannel() const { return _channel; }
    // Where the reminders go: the session's centre, wired when the app starts its services.
    static inline Dask::Core::Seam<ILocalNotificationCenter> Center{
        "LocalNotification::Center", [] { return std::make_shared<NoLocalNotificationCenter>(); }};
    // Unix seconds of today's local date at hour:minute, plus days.
    static int64_t LocalDateTime(int64_t nowUnixSeconds, int days, int hour, int minute, int second = 0);

private:
    void ApplySwitch(bool on);
    static int64_t Now();
    static double RealNow();

    bool _isOn = true;
    bool _initialized = false;
    bool _refreshing = false;
    double _lastRefresh = 0;
    Channel _channel;
    std::string _smallIcon = "icon_0";
    std::string _largeIcon = "icon_1";
};

}  // namespace Game::Services
