#pragma once
// One step of paying a price from the current world's wallet while the player stands on a buy
// spot: the amount from the spot, the wallet and the price both go down by it, and the bills fly
// from the player except on the last few steps. The place decides what a finished payment does.
#include "platform/engine/Vector.h"

namespace Game {
class GameManager;
}

namespace Game::Level {

class ItemController;

class SteppedPayment {
public:
    // True when this step paid the rest of the price. Nothing happens when the price or the wallet
    // is empty. playedSfx is the state's "the payment sound has played" flag.
    static bool Step(GameManager& gameManager, ItemController& spot, int& remaining, bool& playedSfx,
                     Platform::Vector3 flyTarget);
};

}  // namespace Game::Level
