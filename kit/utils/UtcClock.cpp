/*
 * Reads the system clock as whole milliseconds since its epoch, truncating finer fractions.
 */
#include "kit/utils/UtcClock.h"

#include <chrono>

namespace Dask::Utils {

int64_t SystemUtcClock::UtcMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace Dask::Utils
