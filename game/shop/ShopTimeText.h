#pragma once
// The countdown texts of the offers and the fund sale: the hours, minutes and seconds of the time
// split into days, hours, minutes and seconds, two digits each. The days part is not shown (the
// offers never last a day), so hours run from 00 to 23.
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace Game::Shop::ShopTimeText {

inline std::string HoursMinutesSeconds(int64_t seconds) {
    seconds = std::max<int64_t>(seconds, 0);
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
}

inline std::string HoursMinutes(int64_t seconds) {
    seconds = std::max<int64_t>(seconds, 0);
    return fmt::format("{:02}:{:02}", seconds / 3600 % 24, seconds / 60 % 60);
}

// The fund sale's badge: "03h59m".
inline std::string SaleHoursMinutes(int64_t seconds) {
    seconds = std::max<int64_t>(seconds, 0);
    return fmt::format("{:02}h{:02}m", seconds / 3600 % 24, seconds / 60 % 60);
}

}  // namespace Game::Shop::ShopTimeText
