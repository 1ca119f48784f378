#include "platform/engine/Lockstep.h"

#include <atomic>
#include <utility>
#include <vector>

namespace Platform {

namespace {
std::atomic<bool> g_on{false};
double g_bound = Lockstep::kDefaultBoundSeconds;
std::vector<std::pair<int, std::function<void()>>> g_settlers;
int g_nextSettler = 1;
}  // namespace

void Lockstep::Enable(double boundSeconds) {
    g_bound = boundSeconds > 0 ? boundSeconds : kDefaultBoundSeconds;
    g_on = true;
}

void Lockstep::Disable() {
    g_on = false;
}

bool Lockstep::IsOn() {
    return g_on;
}

double Lockstep::BoundSeconds() {
    return g_bound;
}

int Lockstep::AddSettler(std::function<void()> settle) {
    const int id = g_nextSettler++;
    g_settlers.emplace_back(id, std::move(settle));
    return id;
}

void Lockstep::RemoveSettler(int id) {
    std::erase_if(g_settlers, [id](const auto& s) { return s.first == id; });
}

void Lockstep::Settle() {
    if (!g_on) return;
    // A settler may add or remove settlers: walk a copy.
    auto settlers = g_settlers;
    for (auto& [id, settle] : settlers)
        if (settle) settle();
}

}  // namespace Platform
