#pragma once
// The room's buy spot is out: every PLAYER_ON_ITEM pays a step of the price; at zero the room is
// saved as bought, grants its progress and opens.
#include "game/level/places/rooms/RoomStateBase.h"

namespace Game::Level {

class RoomReadyToPurchaseState : public RoomStateBase {
public:
    void Initialize() override;
    void Dispose() override;

    void PlayerOnItem(ItemController* spot);
    // From the last step, or from the gem shortcut.
    void UnlockSequence(ItemController* spot);

private:
    bool IsFirstRoomForSale() const;
    void OnLevelChanged(int level);
    bool _isPlaySFX = false;
    int _prevPrice = 0;
    bool _purchased = false;
};

}  // namespace Game::Level
