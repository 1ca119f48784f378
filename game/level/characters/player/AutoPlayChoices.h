#pragma once
// The choices automatic play and the pet make alike: the pile to collect, the guest whose request to
// serve, the supply to fetch for it, and whether the VIP may be greeted.
#include <vector>

#include "game/level/places/cash/CashPileController.h"
#include "platform/engine/Vector.h"

namespace Game {
class GameManager;
}
namespace Game::Level::Unit {
class UnitController;
}

namespace Game::Level {

class RoomController;
class ItemUtilityView;
class UtilityView;

namespace AutoPlay {

// A pile of the level as the cash module hands it to the player and the pet.
struct CashPileEntry {
    CashPileController* controller = nullptr;
    CashPileView* view = nullptr;
};

// Among the piles holding cash, the one nearest to the position (a later one only when strictly
// nearer); none when every pile is empty.
const CashPileEntry* NearestPileWithCash(const std::vector<CashPileEntry>& piles, Platform::Vector3 from);

struct RequestChoice {
    Unit::UnitController* guest = nullptr;
    RoomController* room = nullptr;
};
// The last room in the registry whose guest has a request open.
RequestChoice FindRequest(const GameManager& gameManager);

// The supply spot of the kind the room's guest asked for, while its marker shows; none when the kind
// has no spot. (Fetching whatever request supply shows first could bring the wrong kind.)
ItemUtilityView* SupplyFor(const GameManager& gameManager, const RoomController& room);
// The same among the given supply view's request spots (none without a view).
ItemUtilityView* SupplyFor(const UtilityView* supplies, const RoomController& room);

// The VIP waits and no popup for him is open.
bool CanWelcomeVIP(const GameManager& gameManager);

// Takes the pile's whole cash into the current world's wallet; the amount taken.
int CollectPile(GameManager& gameManager, const CashPileEntry& pile);

}  // namespace AutoPlay
}  // namespace Game::Level
