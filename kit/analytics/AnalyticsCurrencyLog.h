#pragma once
// The store's own currencies reported as analytics' resource events, the reason as the item.
#include "kit/playerdata/LocalCurrency.h"

namespace Brisko::Analytics {

class AnalyticsCurrencyLog final : public LocalPlayerData::ICurrencyAnalytics {
public:
    void LogEarn(const std::string& currency, int amount, const std::string& reason) override;
    void LogSpend(const std::string& currency, int amount, const std::string& reason) override;
    std::string_view ImplementationName() const override { return "AnalyticsCurrencyLog"; }
};

}  // namespace Brisko::Analytics
