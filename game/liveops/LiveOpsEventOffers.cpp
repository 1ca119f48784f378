/*
 * Keeps the shop's handlers, passes each availability result on to them, and answers which offer
 * skin the running event asks for.
 */
#include "game/liveops/LiveOpsEventOffers.h"

#include "game/liveops/LiveOpsManager.h"

namespace Game::LiveOps {

void LiveOpsEventOffers::SubscribeLiveOpsUpdated(std::function<void(bool)> handler) {
    if (handler) _handlers.push_back(std::move(handler));
}

std::optional<int> LiveOpsEventOffers::OfferSkin() const {
    if (!LiveOpsManager::IsInstanceValid()) return std::nullopt;
    const auto* manager = LiveOpsManager::Registered();
    const auto* record = manager ? manager->CurLiveOpsRecord() : nullptr;
    // A negative OfferSkin in the record counts as no skin, as does an event that is not
    // available.
    if (!record || !manager->IsLiveOpsAvailable() || record->OfferSkin < 0) return std::nullopt;
    return record->OfferSkin;
}

void LiveOpsEventOffers::LiveOpsUpdated(bool isActive) {
    // A handler may subscribe another while it runs.
    const auto handlers = _handlers;
    for (const auto& h : handlers) h(isActive);
}

}  // namespace Game::LiveOps
