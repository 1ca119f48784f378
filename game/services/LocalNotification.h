#pragma once
// Stand-in for local notifications: no notification service yet.
#include "kit/utils/ManualSingletonMono.h"
#include "platform/storage/KeyValueStore.h"

namespace Game::Services {

class LocalNotification : public Dask::Utils::ManualSingletonMono<LocalNotification> {
public:
    void Init() { _initialized = true; }
    bool IsInitialized() const { return _initialized; }

    // The player's switch ("Notification_Setting_Key", 1 = on, on when absent). With no
    // notification service there is nothing to schedule or cancel yet.
    static constexpr const char* NOTIFICATION_SETTING_KEY = "Notification_Setting_Key";
    static bool IsOn() { return Platform::PlayerPrefs::GetInt(NOTIFICATION_SETTING_KEY, 1) == 1; }
    static void SetIsOn(bool on) { Platform::PlayerPrefs::SetInt(NOTIFICATION_SETTING_KEY, on ? 1 : 0); }

private:
    bool _initialized = false;
};

}  // namespace Game::Services
