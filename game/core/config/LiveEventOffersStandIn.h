#pragma once
// Stands in for the live-event manager's running events until live operations are built: no event
// ever starts, so the shop table is never told of one and no offer skin is known.
#include "game/core/config/ILiveEventOffers.h"

namespace Orl::Config {

class LiveEventOffersStandIn final : public ILiveEventOffers {
public:
    void SubscribeLiveOpsUpdated(std::function<void(bool)>) override {}
    std::optional<int> OfferSkin() const override { return std::nullopt; }
    std::string_view ImplementationName() const override { return "LiveEventOffersStandIn"; }
    bool IsStandIn() const override { return true; }
};

}  // namespace Orl::Config
