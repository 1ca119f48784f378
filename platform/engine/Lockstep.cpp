/*
 * Holds a switch, a wait bound and an ordered list of callbacks, which Settle runs one after
 * another while the switch is on. The bound is only stored here; callbacks have to read it and
 * keep to it themselves.
 */
#include "platform/engine/Lockstep.h"

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

namespace Platform {

namespace {
std::atomic<bool> g_on{false};
double g_bound = Lockstep::kDefaultBoundSeconds;
std::vector<std::pair<int, std::function<void()>>> g_settlers;
// Ids count up and are not reused, so an old id cannot match a later settler.
int g_nextSettler = 1;

bool Present(int id) {
    return std::any_of(g_settlers.begin(), g_settlers.end(), [id](auto& s) { return s.first == id; });
}
}  // namespace

void Lockstep::Enable(double boundSeconds) {
    // Zero or a negative value selects the default.
    g_bound = boundSeconds > 0 ? boundSeconds : kDefaultBoundSeconds;
    g_on = true;
}

void Lockstep::Disable() {
    g_on = false;
    g_bound = kDefaultBoundSeconds;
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
    std::erase_if(g_settlers, [id](auto& s) { return s.first == id; });
}

void Lockstep::Settle() {
    if (!g_on) return;
    // Walks a copy, so a settler may add or remove settlers; one removed meanwhile is skipped.
    const auto settlers = g_settlers;
    for (auto& [id, settle] : settlers)
        if (settle && Present(id)) settle();
}

}  // namespace Platform
