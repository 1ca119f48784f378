#pragma once
#include <map>
#include <string>

#include "kit/playerdata/LocalBaseModel.h"

namespace Brisko::LocalPlayerData {

namespace detail {
inline std::map<std::string, int> ReadCounters(const nlohmann::json& j, const char* field) {
    auto it = j.find(field);
    if (it == j.end() || it->is_null()) return {};
    return it->get<std::map<std::string, int>>();
}
}  // namespace detail

// Named currencies, stored under "Currency".
struct CurrenciesModel : LocalBaseModel {
    std::map<std::string, int> Currencies;

    nlohmann::ordered_json ToJson() const override {
        return {{"Version", Version}, {"Currencies", Currencies}};
    }
    static CurrenciesModel FromJson(const nlohmann::json& j) {
        CurrenciesModel m;
        m.Version = j.value("Version", int64_t{0});
        m.Currencies = detail::ReadCounters(j, "Currencies");
        return m;
    }
};

// Named statistics, stored under "Statistic".
struct StatisticsModel : LocalBaseModel {
    std::map<std::string, int> Statistics;

    nlohmann::ordered_json ToJson() const override {
        return {{"Version", Version}, {"Statistics", Statistics}};
    }
    static StatisticsModel FromJson(const nlohmann::json& j) {
        StatisticsModel m;
        m.Version = j.value("Version", int64_t{0});
        m.Statistics = detail::ReadCounters(j, "Statistics");
        return m;
    }
};

}  // namespace Brisko::LocalPlayerData
