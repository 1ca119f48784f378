/*
 * Converts the currency and statistic maps to and from JSON, each next to the save counter
 * Version. Both read their map through ReadCounters, which is lenient about a missing map but
 * strict about its content.
 */
#pragma once
#include <map>
#include <stdexcept>
#include <string>

#include "kit/playerdata/LocalBaseModel.h"
#include "platform/text/CheckedNumber.h"

namespace Brisko::LocalPlayerData {

namespace detail {
// A missing or null field is an empty map, as for a new player. Anything else must be an object of
// whole numbers that fit an int; one bad entry throws and no part of the map is returned, so a
// damaged record is not taken for a smaller one.
inline std::map<std::string, int> ReadCounters(const nlohmann::json& j, const char* field) {
    auto it = j.find(field);
    if (it == j.end() || it->is_null()) return {};
    if (!it->is_object()) throw std::invalid_argument(std::string(field) + " is not an object");
    std::map<std::string, int> out;
    for (auto e = it->begin(); e != it->end(); ++e) {
        const auto n = Platform::CheckedNumber::FromJson<int>(*e);
        // The message names the entry, for example "Currencies.Gold is not a whole number in
        // range".
        if (!n)
            throw std::out_of_range(std::string(field) + "." + e.key() + " is not a whole number in range");
        out[e.key()] = *n;
    }
    return out;
}
}  // namespace detail

// Named currencies, stored under "Currency".
struct CurrenciesModel : LocalBaseModel {
    std::map<std::string, int> Currencies;

    nlohmann::ordered_json ToJson() const override {
        // The ordered type keeps Version first in the output.
        return {{"Version", Version}, {"Currencies", Currencies}};
    }
    static CurrenciesModel FromJson(const nlohmann::json& j) {
        CurrenciesModel m;
        m.Version = Platform::CheckedNumber::MemberOr<int64_t>(j, "Version", 0);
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
        m.Version = Platform::CheckedNumber::MemberOr<int64_t>(j, "Version", 0);
        m.Statistics = detail::ReadCounters(j, "Statistics");
        return m;
    }
};

}  // namespace Brisko::LocalPlayerData
