#pragma once
// Adding takings to a place and money to a wallet without wrapping: a fee times a large multiplier,
// or hours of takings at a busy place, stops at the largest value the save can hold.
#include <cstdint>
#include <limits>
#include <optional>

#include "game/core/model/GameModel.h"
#include "game/level/places/entities/EntityModel.h"

namespace Game::Level::PlaceCash {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// a + b clamped to [0, kMax].
inline int32_t SaturatingAdd(int64_t a, int64_t b) {
    const int64_t sum = a + b;
    if (sum > kMax) return kMax;
    if (sum < 0) return 0;
    return static_cast<int32_t>(sum);
}

// Adds a fee to a place's takings, saves them and tells the pile. A desk place passes its cap: what
// would lie above it is dropped. Returns what was actually added.
inline int32_t Add(Game::Domain::GameModel& save, EntityModel& place, int64_t amount,
                   std::optional<int32_t> cap = std::nullopt) {
    if (amount <= 0) return 0;
    const int32_t before = place.Cash;
    int32_t after = SaturatingAdd(before, amount);
    if (cap && after > *cap) after = before > *cap ? before : *cap;
    if (after == before) return 0;
    place.Cash = after;
    save.SavePlaceCash(place.ID, after);
    place.SetChanged();
    return after - before;
}

}  // namespace Game::Level::PlaceCash
