/*
 * Makes the choices behind automatic play: which pile, which guest's request, which supply spot,
 * and whether the VIP can be greeted; it also empties a pile into the wallet. All but CollectPile
 * only read the level and report finding nothing as null, an empty choice or false, so a caller
 * tests the answer before acting.
 */
#include "game/level/characters/player/AutoPlayChoices.h"

#include "game/core/level/GameManager.h"
#include "game/level/characters/guests/UnitController.h"
#include "game/level/characters/supplies/ItemUtilityView.h"
#include "game/level/characters/supplies/UtilityView.h"
#include "game/level/characters/vip/VIPController.h"
#include "game/level/places/cash/PlaceCash.h"
#include "game/level/places/entities/UtilityController.h"
#include "game/level/places/rooms/RoomController.h"

namespace Game::Level::AutoPlay {

const CashPileEntry* NearestPileWithCash(const std::vector<CashPileEntry>& piles, Platform::Vector3 from) {
    const CashPileEntry* best = nullptr;
    float bestDistance = 0;
    for (auto& pile : piles) {
        if (!pile.controller || !pile.view || !pile.controller->Model()) continue;
        if (pile.controller->Model()->Cash <= 0) continue;
        const float d = Platform::Vector3::Distance(pile.view->transform()->position(), from);
        // Strictly nearer wins, so of piles at 4, 2 and 2 the first at 2 is kept.
        if (!best || d < bestDistance) {
            best = &pile;
            bestDistance = d;
        }
    }
    // Points into piles, so it holds only while that vector is unchanged.
    return best;
}

RequestChoice FindRequest(const GameManager& gameManager) {
    RequestChoice choice;
    // The loop runs to the end, so with several open requests the last such room in Rooms is the
    // one returned.
    for (auto* room : gameManager.Rooms)
        if (room && room->customerUnit && room->customerUnit->haveRequest)
            choice = {room->customerUnit, room};
    return choice;
}

ItemUtilityView* SupplyFor(const GameManager& gameManager, const RoomController& room) {
    return SupplyFor(gameManager.Utility ? gameManager.Utility->View() : nullptr, room);
}

ItemUtilityView* SupplyFor(const UtilityView* supplies, const RoomController& room) {
    auto* spot = room.ItemRequestController();
    if (!spot || !supplies) return nullptr;
    const auto& map = supplies->DctRequestUtil();
    auto it = map.find(spot->TargetInventory);
    if (it == map.end() || !it->second || !it->second->IsMarkerShown()) return nullptr;
    return it->second;
}

bool CanWelcomeVIP(const GameManager& gameManager) {
    return gameManager.VIPCustomer && gameManager.VIPCustomer->CanBeWelcomed();
}

int CollectPile(GameManager& gameManager, const CashPileEntry& pile) {
    EntityModel* m = pile.controller ? pile.controller->Model() : nullptr;
    if (!m || m->Cash <= 0) return 0;
    // Copied before the pile is set to zero, since the wallet sum and the return value still need
    // it.
    const int amount = m->Cash;
    m->Cash = 0;
    gameManager.Model->SavePlaceCash(m->ID, 0);
    m->SetChanged();
    // A reference into the model, so the assignment below changes the model's own balance before
    // Save is called.
    int32_t& wallet = gameManager.Model->MoorvaleCash();
    wallet = PlaceCash::SaturatingAdd(wallet, amount);
    gameManager.Model->Save();
    gameManager.Model->SetChanged();
    return amount;
}

}  // namespace Game::Level::AutoPlay
