#pragma once
// Work handed to the main thread from anywhere (workers, the HTTP poller, the function host's
// server thread). The frame loop drains the queue once per frame, before the per-frame calls.
#include <functional>

namespace Platform {

class MainThread {
public:
    // Thread-safe: queues the action to run on the main thread at the next drain.
    static void Post(std::function<void()> action);
    // Runs every action queued so far, in order; returns how many ran. Actions queued while
    // draining wait for the next drain. An action that throws is logged and the rest still run.
    static int Drain();
    // Drops everything queued (tests).
    static void Clear();

    // Per-frame pollers (the HTTP client, asynchronous loaders): called on every Drain after the
    // queued actions, in the order added. Returns an id for RemovePoller. Main thread only.
    static int AddPoller(std::function<void()> poller);
    static void RemovePoller(int id);
};

}  // namespace Platform
