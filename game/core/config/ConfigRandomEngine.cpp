/*
 * Draws uniform integers from one shared Mersenne Twister, created on first use. Range needs a
 * count of at least 1, because its upper bound is count - 1.
 */
#include "game/core/config/ConfigRandomEngine.h"

#include <random>

namespace Orl::Config {

namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}
}  // namespace

int ConfigRandomEngine::Range(int count) {
    return std::uniform_int_distribution<int>(0, count - 1)(Engine());
}

void ConfigRandomEngine::Seed(uint64_t seed) {
    Engine().seed(seed);
}

}  // namespace Orl::Config
