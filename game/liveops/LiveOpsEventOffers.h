#pragma once
// What the shop table hears of the live events, from the live-event manager: each availability
// pass, and the offer skin of the running event.
#include <functional>
#include <vector>

#include "game/core/config/ILiveEventOffers.h"

namespace Game::LiveOps {

class LiveOpsEventOffers final : public Orl::Config::ILiveEventOffers {
public:
    void SubscribeLiveOpsUpdated(std::function<void(bool)> handler) override;
    std::optional<int> OfferSkin() const override;
    // The live-event manager's availability pass, handed to the subscribed handlers.
    void LiveOpsUpdated(bool isActive);
    std::string_view ImplementationName() const override { return "LiveOpsEventOffers"; }

private:
    std::vector<std::function<void(bool)>> _handlers;
};

}  // namespace Game::LiveOps
