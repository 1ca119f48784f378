#pragma once
// Keeps a headless run the same run every time. With lockstep on, work that other threads do for
// the main thread (loopback HTTP answers, save-file writes, the remote values read) is waited for
// at fixed points of the frame, within a bound, instead of landing whenever a thread gets to it:
// a request made in one frame is answered in the next, so thread timing cannot make two runs with
// the same seed and input differ. Off in a window, where nobody should wait on a thread.
#include <functional>

namespace Platform {

class Lockstep {
public:
    // Real seconds one settle may wait for what it is owed before the frame goes on without it.
    static constexpr double kDefaultBoundSeconds = 5.0;

    static void Enable(double boundSeconds = kDefaultBoundSeconds);
    // Back to free-running: settles do nothing and nobody waits on a thread. The settlers stay
    // until removed, so a later Enable runs them again.
    static void Disable();
    static bool IsOn();
    static double BoundSeconds();

    // Settlers run at the start of every main-thread drain while lockstep is on, in the order
    // added; each waits (within the bound) until what it owes the main thread has been posted.
    // Main thread only. Returns an id for RemoveSettler. A settler added or removed by a settler
    // takes effect from the next settle on (a removed one does not run again in this one).
    static int AddSettler(std::function<void()> settle);
    static void RemoveSettler(int id);
    static void Settle();
};

}  // namespace Platform
