/*
 * Turns currency changes into two events with the same three fields. Amounts are passed on
 * unchanged, so the direction shows only in the event name: resource_source for earning,
 * resource_sink for spending.
 */
#include "kit/analytics/AnalyticsCurrencyLog.h"

#include "kit/analytics/AnalyticsManager.h"

namespace Brisko::Analytics {

void AnalyticsCurrencyLog::LogEarn(const std::string& currency, int amount, const std::string& reason) {
    AnalyticsManager::LogEvent("resource_source",
                               {{"virtual_currency_name", currency}, {"amount", amount}, {"item", reason}});
}

void AnalyticsCurrencyLog::LogSpend(const std::string& currency, int amount, const std::string& reason) {
    AnalyticsManager::LogEvent("resource_sink",
                               {{"virtual_currency_name", currency}, {"amount", amount}, {"item", reason}});
}

}  // namespace Brisko::Analytics
