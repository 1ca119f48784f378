/*
 * Reads the engine's clocks and frame counter for the waits, which keeps the Clock and Time
 * headers out of theirs.
 */
#include "platform/async/Awaitables.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Time.h"

namespace Platform::Async::detail {

double EngineNowSeconds() {
    return Clock::NowSeconds();
}
double ScaledNowSeconds() {
    return Time::timeAsDouble();
}
int FrameCount() {
    return Time::frameCount();
}

}  // namespace Platform::Async::detail
