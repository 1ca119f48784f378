/*
 * Answers the time from either the steady clock or a stored virtual reading, as one atomic flag
 * decides. The two readings are independent, so switching modes can make the time jump.
 */
#include "platform/engine/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace Platform {

namespace {
std::atomic<bool> g_virtual{false};
std::atomic<double> g_virtualSeconds{0.0};
const auto g_start = std::chrono::steady_clock::now();
}  // namespace

double Clock::NowSeconds() {
    if (g_virtual.load()) return g_virtualSeconds.load();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_start).count();
}

int64_t Clock::TickCountMs() {
    // Rounds down: one virtual step of 1/60 s from zero reads as 16 ms.
    return static_cast<int64_t>(std::floor(NowSeconds() * 1000.0));
}

void Clock::UseVirtual(bool useVirtual) {
    g_virtual.store(useVirtual);
}
bool Clock::IsVirtual() {
    return g_virtual.load();
}

void Clock::AdvanceVirtual(double seconds) {
    if (seconds <= 0) return;
    double cur = g_virtualSeconds.load();
    // A failed exchange reloads cur, so the sum is redone from the newest value and simultaneous
    // advances all count.
    while (!g_virtualSeconds.compare_exchange_weak(cur, cur + seconds)) {
    }
}

void Clock::SetVirtual(double seconds) {
    g_virtualSeconds.store(seconds);
}

}  // namespace Platform
