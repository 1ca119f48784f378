/*
 * Update feeds the rate of each running frame into an average, while the coroutine begun in Start
 * wakes after each interval and lets Decide judge that average. Decide moves QualityManager by at
 * most one level, or counts the interval as stable, then clears the average for the next round.
 * When it destroys the component it returns false, which also ends the coroutine.
 */
#include "kit/utils/QualityAdaptive.h"

#include <fmt/format.h>

#include "kit/utils/QualityManager.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Dask::Utils {

REGISTER_COMPONENT(QualityAdaptive);

namespace {
// Callers build the message before the call, so the formatting is written to run even in builds
// that drop the log.
void DevLog(const std::string& message) {
#ifdef MOORVALE_DEVELOPER_BUILD
    Platform::Debug::Log(message);
#else
    (void)message;
#endif
}
}  // namespace

void QualityAdaptive::VisitFields(Platform::FieldVisitor& v) {
    v.Field("TimeIntervalToAdaptQualitySettings", TimeIntervalToAdaptQualitySettings)
        .Field("LowerFPSThreshold", LowerFPSThreshold)
        .Field("UpperFPSThreshold", UpperFPSThreshold);
}

void QualityAdaptive::Start() {
    StartCoroutine(Adapt());
}

void QualityAdaptive::Update() {
    const float dt = Platform::Time::deltaTime();
    if (dt <= 0) return;  // a paused frame says nothing about the frame rate
    UpdateCumulativeAverageFPS(1.0f / dt);
}

float QualityAdaptive::UpdateCumulativeAverageFPS(float newFPS) {
    ++_numberOfDataPoints;
    // Running mean without a stored list: 30 then 60 gives 30, then 30 + 30 / 2 = 45. Frames weigh
    // the same however long they lasted.
    _currentAverageFps += (newFPS - _currentAverageFps) / static_cast<float>(_numberOfDataPoints);
    return _currentAverageFps;
}

bool QualityAdaptive::Decide() {
    auto& quality = QualityManager::Instance();
    DevLog(fmt::format("Current Average Framerate is: {} stability={}", _currentAverageFps, _stability));
    // A slow device already at Low falls through to the last branch and counts as stable, since
    // there is nothing left to lower.
    if (_currentAverageFps < LowerFPSThreshold && quality.GetQualityLevel() != QualityLevel::Low) {
        quality.DecreaseLevel();
        --_stability;
        if (!_lastMovementWasDown) ++_flickering;
        _lastMovementWasDown = true;
        DevLog(std::string("Reducing Quality Level, now ") + QualityLevelName(quality.GetQualityLevel()));
        // The flag starts as not down, so a first decrease already counts one. Down, up, down
        // counts 1, 2, 3 and stops here; testing only after a decrease leaves the lower level in
        // place.
        if (_flickering > 1) {
            DevLog(fmt::format("Flickering detected, staying at {} to stabilise.",
                               QualityLevelName(quality.GetQualityLevel())));
            Destroy(this);
            return false;
        }
    } else if (_currentAverageFps > UpperFPSThreshold && !quality.IsMaxQuality()) {
        quality.IncreaseLevel();
        --_stability;
        if (_lastMovementWasDown) ++_flickering;
        _lastMovementWasDown = false;
        DevLog(std::string("Increasing Quality Level, now ") + QualityLevelName(quality.GetQualityLevel()));
    } else {
        ++_stability;
    }
    // Level changes subtract one, so four quiet intervals are needed from a fresh start, 20
    // seconds at the default 5, and five after one change.
    if (_stability > 3) {
        DevLog("Framerate is stable now, removing automatic adaptation.");
        Destroy(this);
        return false;
    }
    // The next interval must measure only frames drawn at the level just chosen.
    _numberOfDataPoints = 0;
    _currentAverageFps = 0;
    return true;
}

Platform::Async::Routine QualityAdaptive::Adapt() {
    while (true) {
        co_await Platform::Async::WaitForSeconds(TimeIntervalToAdaptQualitySettings);
        if (!Decide()) co_return;
    }
}

}  // namespace Dask::Utils
