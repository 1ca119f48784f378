/*
 * Adds up play time frame by frame and turns it into minute, session and day reports. Load reads
 * the stored counters and calls Begin, which opens the first session; from then on Update adds
 * time, and pause and resume close and reopen the session. Play time runs on the frame clock,
 * while gaps between sessions and days since the first start use UTC ticks. SaveTotal writes the
 * total together with the time of saving, which the next SessionStart measures its gap from.
 */
#include "game/services/AnalyticsTimerService.h"

#include <cmath>
#include <exception>

#include "kit/analytics/AnalyticsManager.h"
#include "kit/core/Log.h"
#include "kit/utils/DateUtils.h"
#include "kit/utils/FrameClock.h"
#include "platform/engine/GameObject.h"

namespace Game::Services {

REGISTER_COMPONENT(AnalyticsTimerService);

namespace {
// Reads each value on its own: one unreadable value keeps its default, the others load.
template <class V>
void LoadOne(V& value) {
    try {
        value.Load();
    } catch (const std::exception& e) {
        Log::Warning("[AnalyticsTimerService] " + value.Key() + " unreadable: " + e.what());
    }
}
}  // namespace

// One millisecond is 10,000 ticks, so 1,000 ms after 1970 gives the epoch constant plus
// 10,000,000.
int64_t TimeCheatPrevention::GetDateTimeUTC() const {
    return AnalyticsTimerService::kUnixEpochTicks +
           Dask::Utils::DateUtils::UtcMilisecondNow() * (AnalyticsTimerService::kTicksPerSecond / 1000);
}

double AnalyticsTimerService::RealTime() const {
    return Dask::Utils::FrameClock::Now();
}

void AnalyticsTimerService::Awake() {
    Platform::Object::DontDestroyOnLoad(gameObject());
    _interval = MinutesInDay;
    Log::Info("[AnalyticsTimerService] SetDayInterval " + std::to_string(_interval));
}

void AnalyticsTimerService::Load() {
    LoadOne(_DZero);
    LoadOne(_firstRunDate);
    LoadOne(_totalTimeStorage);
    LoadOne(_lastReportedMinutes);
    LoadOne(_sessionsNum);
    LoadOne(_lastReportedDay);
    LoadOne(_lastSessionTimeStorage);
    // Begin takes a zero for a first start, so it has to wait until the stored values are in.
    Begin();
}

void AnalyticsTimerService::Begin() {
    Log::Info("[AnalyticsTimerService] Begin");
    const int64_t now = _timeCheatPrevention.GetDateTimeUTC();
    // Zero means not set yet. Later starts keep the first date, which ReportDays counts from.
    if (_firstRunDate.Value() == 0) _firstRunDate.SetValue(now);
    // Whole UTC days since 1970: 1,700,000,000 seconds / 86,400 gives 19675, the fraction dropped.
    if (_DZero.Value() == 0)
        _DZero.SetValue(static_cast<int>((now - kUnixEpochTicks) / kTicksPerSecond / 86400));
    _isInitialized = true;
    SessionStart();
    ReportMinutes();
}

// Reopens the count from the stored total. Resetting _prevTime here keeps the time spent paused
// out of the play time.
void AnalyticsTimerService::SessionStart() {
    if (_isSessionActive) return;
    Log::Info("[AnalyticsTimerService] Start");
    _prevTime = RealTime();
    _lastSaveTime = _prevTime;
    _totalTime = _totalTimeStorage.Value();
    _lastSessionTime = _lastSessionTimeStorage.Value();
    const double minutes = static_cast<double>(_timeCheatPrevention.GetDateTimeUTC() - _lastSessionTime) /
                           kTicksPerSecond / 60.0;
    // The gap is cut to whole minutes: 4.9 becomes 4 and continues the old session, 5.0 starts a
    // new one. On a first start the last session time is 0, so the gap is huge and session 1 is
    // counted. A clock set back gives a negative gap and no new session.
    if (std::isfinite(minutes) && static_cast<int64_t>(minutes) >= MinSessionPauseMin) {
        _sessionsNum.SetValue(_sessionsNum.Value() + 1);
        // Needs _totalTime and the new session number, both set above. Days are checked here and
        // not in Update, so a day that turns during play is reported with the next counted
        // session.
        ReportDays();
    }
    _isSessionActive = true;
}

void AnalyticsTimerService::Update() {
    // Without an active session _prevTime is stale, and adding its difference would count idle
    // time.
    if (!_isSessionActive || !_isInitialized) return;
    const double now = RealTime();
    _totalTime += now - _prevTime;
    _prevTime = now;
    ReportMinutes();
    if (now - _lastSaveTime >= kSaveIntervalSeconds) SaveTotal();
}

void AnalyticsTimerService::SaveTotal() {
    _lastSaveTime = _prevTime;
    _totalTimeStorage.SetValue(_totalTime);
    // Also stamped at the periodic saves, so after a killed process the gap runs from the last
    // save.
    _lastSessionTimeStorage.SetValue(_timeCheatPrevention.GetDateTimeUTC());
}

void AnalyticsTimerService::ReportMinutes() {
    // Cut to whole minutes: 125 seconds is minute 2. Update calls this each frame, and the stored
    // minute stops repeats; minute 0 equals the stored default, so it is not sent.
    const int m = static_cast<int>(_totalTime / SecondsPerMinute);
    // Minute 60 is the last milestone; later minutes are not reported.
    if (m > MaxTrackingMinutes || m == _lastReportedMinutes.Value()) return;
    _lastReportedMinutes.SetValue(m);
    Brisko::Analytics::AnalyticsManager::LogMinutesPassed(m, _sessionsNum.Value());
    Log::Info("[AnalyticsTimerService] minute " + std::to_string(m) + ", session " +
              std::to_string(_sessionsNum.Value()));
}

void AnalyticsTimerService::ReportDays() {
    if (_firstRunDate.Value() == 0) return;
    const double minutes =
        static_cast<double>(_timeCheatPrevention.GetDateTimeUTC() - _firstRunDate.Value()) / kTicksPerSecond /
        60.0;
    // Counts blocks of _interval minutes from the first start, not calendar days: 1,500 minutes /
    // 1,440 gives day 1. Day 0 is not sent, and a player who returns on day 4 after day 1 gets one
    // report, for day 4.
    const int d = static_cast<int>(minutes / _interval);
    if (_lastReportedDay.Value() >= d) return;
    _lastReportedDay.SetValue(d);
    const int totalMinutes = static_cast<int>(_totalTime / SecondsPerMinute);
    Brisko::Analytics::AnalyticsManager::LogDaysPassed(d, totalMinutes, _sessionsNum.Value());
    Log::Info("[AnalyticsTimerService] day " + std::to_string(d) + ", minutes " +
              std::to_string(totalMinutes) + ", session " + std::to_string(_sessionsNum.Value()));
}

void AnalyticsTimerService::SessionEnd() {
    if (!_isSessionActive) return;
    Log::Info("[AnalyticsTimerService] End");
    SaveTotal();
    _isSessionActive = false;
}

void AnalyticsTimerService::OnApplicationPause(bool paused) {
    // A paused game may be killed without another word: the waiting events go to disk now.
    if (paused) Brisko::Analytics::AnalyticsManager::Persist();
    if (!_isInitialized) return;
    if (paused)
        SessionEnd();
    else
        SessionStart();
}

void AnalyticsTimerService::SetDayInterval(int interval) {
    // ReportDays divides by this, so values below 1 fall back to a full day. Awake sets the
    // default again, so a custom interval has to come after it.
    _interval = interval < 1 ? MinutesInDay : interval;
    Log::Info("[AnalyticsTimerService] Day Interval was set to " + std::to_string(_interval));
}

void AnalyticsTimerService::OnDestroy() {
    if (_isInitialized) SessionEnd();
}

void AnalyticsTimerService::Shutdown() {
    SessionEnd();
    Platform::Object::Destroy(gameObject());
}

void AnalyticsTimerService::CheatReset() {
    Log::Info("[AnalyticsTimerService] CheatReset");
    if (IsInstanceValid()) {
        auto* s = Instance();
        s->_firstRunDate.Clear();
        s->_totalTimeStorage.Clear();
        s->_lastReportedMinutes.Clear();
        s->_sessionsNum.Clear();
        s->_lastReportedDay.Clear();
        s->_lastSessionTimeStorage.Clear();
        s->Shutdown();
        return;
    }
    // With no live instance the stored keys are deleted directly, so these texts must match the
    // keys of the header's fields.
    for (const char* key :
         {"AnalyticsTimerService.firstRunDate", "AnalyticsTimerService.totalTime",
          "AnalyticsTimerService.lastReportedMinutes", "AnalyticsTimerService.numSessions",
          "AnalyticsTimerService.lastReportedDay", "AnalyticsTimerService.lastSessionTimeStorage"})
        Platform::PlayerPrefs::DeleteKey(key);
}

}  // namespace Game::Services
