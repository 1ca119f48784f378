#include "platform/engine/Lockstep.h"

#include <atomic>
#include <vector>

namespace Platform {

namespace {
std::atomic<bool> g_on{false};
double g_bound = Lockstep::kDefaultBoundSeconds;
std::vector<std::function<void()>> g_settlers;
}  // namespace

void Lockstep::Enable(double boundSeconds) {
    g_bound = boundSeconds > 0 ? boundSeconds : kDefaultBoundSeconds;
    g_on = true;
}

bool Lockstep::IsOn() {
    return g_on;
}

double Lockstep::BoundSeconds() {
    return g_bound;
}

void Lockstep::AddSettler(std::function<void()> settle) {
    g_settlers.push_back(std::move(settle));
}

void Lockstep::Settle() {
    if (!g_on) return;
    // Runs every frame: walked in place, so a settler must not add settlers.
    for (auto& settle : g_settlers)
        if (settle) settle();
}

}  // namespace Platform
