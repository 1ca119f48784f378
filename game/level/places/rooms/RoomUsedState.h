#pragma once
// A room a guest has left: each of its items is out until the player or a cleaner has cleaned it;
// when the last one is clean the room is available again.
#include "game/level/places/rooms/RoomUpdateState.h"

namespace Game::Level {

class RoomUsedState : public RoomUpdateState {
public:
    void Initialize() override;
    void Dispose() override;
    void UpdateRoomVisual(int visualIndex) override;

private:
    void OnItemFinished(ItemController* spot);
    void OnItemFinishedByPlayer(ItemController* spot);
    void OnPlayerCleanedItem(ItemController* spot);
    // An item is clean: its free look, and the room is available once every item is.
    void ItemCleaned(ItemController* spot);
    void Unsubscribe(ItemController& spot);
    bool LastDirtyItem(const ItemController* spot) const;
};

}  // namespace Game::Level
