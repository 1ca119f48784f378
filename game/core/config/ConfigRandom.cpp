#include "game/core/config/ConfigRandom.h"

#include <algorithm>
#include <random>

namespace Orl::Config {

namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}
std::function<int(int)>& Source() {
    static std::function<int(int)> source;
    return source;
}
}  // namespace

int ConfigRandom::Range(int count) {
    if (count <= 0) return 0;
    // A replaced source is kept inside the range so a bad one cannot index past a list.
    if (Source()) return std::clamp(Source()(count), 0, count - 1);
    return std::uniform_int_distribution<int>(0, count - 1)(Engine());
}

void ConfigRandom::SetSource(std::function<int(int)> source) {
    Source() = std::move(source);
}

void ConfigRandom::Seed(uint64_t seed) {
    Engine().seed(seed);
}

}  // namespace Orl::Config
