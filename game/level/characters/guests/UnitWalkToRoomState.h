#pragma once
// A checked-in guest walks to the door of the room it was given; there it waits for its request,
// or goes in, and the room is occupied.
#include "game/level/characters/guests/UnitWalkState.h"

namespace Game::Level::Unit {

class UnitWalkToRoomState : public UnitWalkState {
public:
    UnitWalkToRoomState() : UnitWalkState({}) {}
    void Initialize() override;

protected:
    void OnReachDistance() override;

private:
    RoomController* _room = nullptr;
};

}  // namespace Game::Level::Unit
