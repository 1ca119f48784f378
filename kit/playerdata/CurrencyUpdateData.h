#pragma once
#include <string>

namespace Brisko::LocalPlayerData {

// One currency value to write.
struct CurrencyUpdateData {
    std::string Name;
    int Value = 0;
};

// One statistic value to write.
struct StatisticUpdateData {
    std::string Name;
    int Value = 0;
};

}  // namespace Brisko::LocalPlayerData
