#pragma once
// A guest stays in the room. It may ask for an item (the request spot waits for the player to bring
// it) or fall asleep (the sleep spot waits for the player to wake it). When the guest leaves, the
// room is used (or, after the VIP, ready at once).
#include "game/level/places/rooms/RoomUpdateState.h"

namespace Game::Level {

class RoomOccupiedState : public RoomUpdateState {
public:
    void Initialize() override;
    void Dispose() override;
    // The guest has gone: the room waits for cleaning, unless the guest was the VIP.
    void GuestLeft(bool wasVip);
    void UpdateRoomVisual(int visualIndex) override;

private:
    void OnUnitStartRequest(ItemController* spot);
    void OnRequestFulfilled(ItemController* spot);
    void OnRequestDoQuest(ItemController* spot);
    void OnUnitStartSleep(ItemController* spot);
    void OnSleepFulfill(ItemController* spot);
    void OnWakeUpImmediate();
    void WakeGuest();
    void StopItemSleepController();
    void ShowSupplyMarker(Game::Config::InventoryType kind, bool show);

    Game::Config::GameConfig* _config = nullptr;

    INJECT_FIELDS_BASE(RoomUpdateState, _config)
};

}  // namespace Game::Level
