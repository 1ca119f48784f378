/*
 * Forwards resource earns and spends to the static analytics manager, turning the currency,
 * source, sink, category and booster enums into text on the way. It holds no state, and level,
 * amount and balance go through as they came.
 */
#include "game/services/AnalyticsResourceLog.h"

#include "kit/analytics/AnalyticsManager.h"

namespace Game::Services {

// The four texts go in the order currency, source, category, booster; swapped strings would still
// compile.
void AnalyticsResourceLog::LogResourceEarn(const std::string& level, int amount, int balance,
                                           CurrencyType currency, Orl::ResourceSource source,
                                           Orl::ResourceCategory category, Orl::Booster booster) {
    Brisko::Analytics::AnalyticsManager::LogResourceEarn(
        level, amount, balance, Orl::EnumToString(currency), Orl::EnumToString(source),
        Orl::EnumToString(category), Orl::EnumToString(booster));
}

// Has no booster, and names a sink where an earn names a source.
void AnalyticsResourceLog::LogResourceSpend(const std::string& level, int amount, int balance,
                                            CurrencyType currency, Orl::ResourceSink sink,
                                            Orl::ResourceCategory category) {
    Brisko::Analytics::AnalyticsManager::LogResourceSpend(level, amount, balance, Orl::EnumToString(currency),
                                                          Orl::EnumToString(sink),
                                                          Orl::EnumToString(category));
}

}  // namespace Game::Services
