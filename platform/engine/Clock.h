#pragma once
// The one clock the game reads. Real (monotonic) in a window; virtual in headless runs and tests,
// where the frame loop advances it in fixed steps so that the same input gives the same run.
#include <cstdint>

namespace Platform {

class Clock {
public:
    // Milliseconds since the clock started: the system tick count the game's timer reads.
    static int64_t TickCountMs();
    // Seconds since the clock started, at full double precision.
    static double NowSeconds();

    static void UseVirtual(bool useVirtual);
    static bool IsVirtual();
    // Moves virtual time forward (ignored by the real clock).
    static void AdvanceVirtual(double seconds);
    // Sets virtual time to an absolute reading (tests).
    static void SetVirtual(double seconds);
};

}  // namespace Platform
