/*
 * Looks up and overwrites named integers in the statistics model, starting a save after an update.
 */
#include "kit/playerdata/PlayerStatistics.h"

namespace Brisko::LocalPlayerData {

int PlayerStatistics::GetStatistic(const std::string& name) const {
    // Uses find so that asking for an unknown name adds no entry to the model.
    auto it = _model.Statistics.find(name);
    return it == _model.Statistics.end() ? 0 : it->second;
}

std::map<std::string, int> PlayerStatistics::GetStatistics(const std::vector<std::string>& lstNames) const {
    std::map<std::string, int> result;
    // Each requested name gets an entry, 0 if it is not stored; a repeated name appears once.
    for (const auto& name : lstNames) result[name] = GetStatistic(name);
    return result;
}

void PlayerStatistics::UpdateStatistic(const StatisticUpdateData* data) {
    if (!data) return;
    _model.Statistics[data->Name] = data->Value;
    Save().Forget();
}

void PlayerStatistics::UpdateStatistic(const std::vector<const StatisticUpdateData*>& lst) {
    if (lst.empty()) return;
    for (const auto* data : lst)
        if (data) _model.Statistics[data->Name] = data->Value;
    Save().Forget();
}

void PlayerStatistics::UpdateStatistic(const std::vector<StatisticUpdateData>& lst) {
    if (lst.empty()) return;
    // When a name occurs twice in the list, the later value stands.
    for (const auto& data : lst) _model.Statistics[data.Name] = data.Value;
    Save().Forget();
}

}  // namespace Brisko::LocalPlayerData
