#pragma once
// How long and how often the player plays, turned into analytics milestones: each new whole
// minute of total play time in the first hour, and each new day since the first start. Keeps day
// zero and the total play time for the other reports. Every counter survives restarts; the
// running total is saved every minute as well as at each pause, so a killed process loses at most
// a minute of play time.
#include <cstdint>

#include "game/account/StoredValue.h"
#include "kit/utils/SingletonMono.h"

namespace Game::Services {

// Hands out the current time in UTC.
class TimeCheatPrevention {
public:
    // Ticks (100 ns since 0001-01-01) of the current UTC time.
    int64_t GetDateTimeUTC() const;
};

class AnalyticsTimerService : public Dask::Utils::SingletonMono<AnalyticsTimerService> {
public:
    static constexpr int SecondsPerMinute = 60;
    static constexpr int MinSessionPauseMin = 5;
    static constexpr int MinutesInDay = 1440;
    static constexpr int MaxTrackingMinutes = 60;
    // How often the running total is written while the session runs.
    static constexpr double kSaveIntervalSeconds = 60;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    // Ticks at 1970-01-01.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    int DayZero() const { return _DZero.Value(); }
    // Total play time in seconds, the running session included.
    double TotalTime() const { return _totalTime; }
    int SessionsNum() const { return _sessionsNum.Value(); }
    int LastReportedMinutes() const { return _lastReportedMinutes.Value(); }
    int LastReportedDay() const { return _lastReportedDay.Value(); }
    bool IsSessionActive() const { return _isSessionActive; }

    void Load();
    void Begin();
    void SessionStart();
    void SessionEnd();
    void ReportMinutes();
    void ReportDays();
    void SetDayInterval(int interval);
    void Shutdown();
    static void CheatReset();

private:
    double RealTime() const;
    void SaveTotal();

    Account::StoredValue<int> _DZero{"AnalyticsTimerService.DZero", 0};
    Account::StoredValue<int64_t> _firstRunDate{"AnalyticsTimerService.firstRunDate", 0};
    Account::StoredValue<double> _totalTimeStorage{"AnalyticsTimerService.totalTime", 0};
    Account::StoredValue<int> _lastReportedMinutes{"AnalyticsTimerService.lastReportedMinutes", 0};
    Account::StoredValue<int> _sessionsNum{"AnalyticsTimerService.numSessions", 0};
    Account::StoredValue<int> _lastReportedDay{"AnalyticsTimerService.lastReportedDay", 0};
    Account::StoredValue<int64_t> _lastSessionTimeStorage{"AnalyticsTimerService.lastSessionTimeStorage", 0};

    TimeCheatPrevention _timeCheatPrevention;
    double _totalTime = 0;
    double _prevTime = 0;
    double _lastSaveTime = 0;
    int64_t _lastSessionTime = 0;
    bool _isSessionActive = false;
    bool _isInitialized = false;
    int _interval = MinutesInDay;
};

}  // namespace Game::Services
