#pragma once
// What the shop table hears of the live event: when an event starts or stops, and the skin the
// running event sells.
#include <functional>
#include <optional>

#include "kit/core/seams/Seam.h"

namespace Orl::Config {

class ILiveEventOffers : public Dask::Core::SeamImplementation {
public:
    // Subscribes a handler to "an event is on (true) or off (false)".
    virtual void SubscribeLiveOpsUpdated(std::function<void(bool)> handler) = 0;
    // The running event's offer skin; none while no event is known.
    virtual std::optional<int> OfferSkin() const = 0;
};

}  // namespace Orl::Config
