#pragma once
// What analytics reads of the running game: the play state's world and model, the play-time
// timers and the shop's first-purchase flag.
#include "kit/analytics/AnalyticsManager.h"

namespace Game::Services {

class GameAnalyticsWorld final : public Brisko::Analytics::IAnalyticsWorld {
public:
    std::optional<int> Hotel() const override;
    int PrestigeResetTimes(int world) const override;
    int64_t Cash() const override;
    double TotalPlayTimeSeconds() const override;
    int DayZero() const override;
    bool IsFirstPurchased() const override;
    std::string_view ImplementationName() const override { return "GameAnalyticsWorld"; }
};

}  // namespace Game::Services
