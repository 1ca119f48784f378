#pragma once
// The closing steps of a place bought or levelled up: the cash-register sound, the end-of-action
// haptic, the spend logged at the price just paid and the running event's unlock chemicals. Places
// differ in which of them they take (an elevator brings no chemicals, a desk plays its own sounds
// first), so each step can be left out; the ones taken keep this order.
#include "game/core/data/OrlAnalyticsUtil.h"

namespace Game::Domain {
class GameModel;
}

namespace Game::Level::PlacePurchase {

struct Steps {
    bool sound = true;      // "sfx_moneyfinish"
    bool haptic = true;     // VibrateType::EndAction
    bool chemicals = true;  // the live event's chemicals for an unlock
};

// The sink a place of this type spends into when bought (action Unlock) or levelled (Upgrade).
Orl::ResourceSink Sink(Orl::EntityType type,
                       Orl::OrlAnalyticsUtil::ActionType action = Orl::OrlAnalyticsUtil::ActionType::Unlock);
// The spend of price (the whole price, however it was paid) against the cash left, at the saved
// level, when the level has a spend log.
void LogSpend(Game::Domain::GameModel& saved, int price, Orl::ResourceSink sink);
// The steps above with the spend log between the haptic and the chemicals.
void Finish(Game::Domain::GameModel& saved, int price, Orl::ResourceSink sink, Steps steps = {});

}  // namespace Game::Level::PlacePurchase
