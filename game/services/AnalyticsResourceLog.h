#pragma once
// The registry's earns and spends as analytics' "resource_source" and "resource_sink" events, each
// kind by its member name.
#include "game/core/level/IResourceAnalytics.h"

namespace Game::Services {

class AnalyticsResourceLog final : public Game::IResourceAnalytics {
public:
    void LogResourceEarn(const std::string& level, int amount, int balance, CurrencyType currency,
                         Orl::ResourceSource source, Orl::ResourceCategory category,
                         Orl::Booster booster) override;
    void LogResourceSpend(const std::string& level, int amount, int balance, CurrencyType currency,
                          Orl::ResourceSink sink, Orl::ResourceCategory category) override;
    std::string_view ImplementationName() const override { return "AnalyticsResourceLog"; }
};

}  // namespace Game::Services
