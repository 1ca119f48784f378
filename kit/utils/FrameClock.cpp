/*
 * Supplies the frame clock's reading from the engine's real time since startup.
 */
#include "kit/utils/FrameClock.h"

#include "platform/engine/Time.h"

namespace Dask::Utils {

double EngineFrameClock::RealtimeSinceStartup() const {
    return Platform::Time::realtimeSinceStartupAsDouble();
}

}  // namespace Dask::Utils
