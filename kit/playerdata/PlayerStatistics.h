/*
 * Adds lookup and overwriting updates by name to the base holder, which supplies the model, its
 * loading and its saving.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "kit/playerdata/CurrenciesModel.h"
#include "kit/playerdata/CurrencyUpdateData.h"
#include "kit/playerdata/PlayerBase.h"

namespace Brisko::LocalPlayerData {

// Named statistics, stored under "Statistic". Every change starts a save (not waited for).
class PlayerStatistics : public PlayerBase<StatisticsModel> {
public:
    PlayerStatistics() : PlayerBase("Statistic") {}

    int GetStatistic(const std::string& name) const;
    std::map<std::string, int> GetStatistics(const std::vector<std::string>& lstNames) const;
    void UpdateStatistic(const StatisticUpdateData* data);
    // Null entries are skipped, and an empty list starts no save.
    void UpdateStatistic(const std::vector<const StatisticUpdateData*>& lst);
    // Forwards to the pointer overload, which uses the address only during the call.
    void UpdateStatistic(const StatisticUpdateData& data) { UpdateStatistic(&data); }
    void UpdateStatistic(const std::vector<StatisticUpdateData>& lst);
};

}  // namespace Brisko::LocalPlayerData
