#pragma once
// What the registry reports of every earn and spend of cash, gems and clover.
#include <string>

#include "game/core/data/Booster.h"
#include "game/core/data/ResourceCategory.h"
#include "game/core/data/ResourceSink.h"
#include "game/core/data/ResourceSource.h"
#include "game/core/level/LevelEnums.h"
#include "kit/core/seams/Seam.h"

namespace Game {

class IResourceAnalytics : public Dask::Core::SeamImplementation {
public:
    // (level text, amount, balance after, currency, source, category, booster).
    virtual void LogResourceEarn(const std::string& level, int amount, int balance, CurrencyType currency,
                                 Orl::ResourceSource source, Orl::ResourceCategory category,
                                 Orl::Booster booster) = 0;
    // (level text, amount, balance after, currency, sink, category).
    virtual void LogResourceSpend(const std::string& level, int amount, int balance, CurrencyType currency,
                                  Orl::ResourceSink sink, Orl::ResourceCategory category) = 0;
};

// Analytics switched off (what a level has before the play state wires the real reports): every
// earn and spend goes unreported.
class NoResourceAnalytics final : public IResourceAnalytics {
public:
    void LogResourceEarn(const std::string&, int, int, CurrencyType, Orl::ResourceSource,
                         Orl::ResourceCategory, Orl::Booster) override {}
    void LogResourceSpend(const std::string&, int, int, CurrencyType, Orl::ResourceSink,
                          Orl::ResourceCategory) override {}
    std::string_view ImplementationName() const override { return "NoResourceAnalytics"; }
    bool IsStandIn() const override { return true; }
};

}  // namespace Game
