#pragma once
// A guest with a request walks to its room's request spot and asks there.
#include "game/level/characters/guests/UnitWalkState.h"

namespace Game::Level::Unit {

class UnitWalkToRequestState : public UnitWalkState {
public:
    UnitWalkToRequestState(Platform::Vector3 endPosition, ItemCustomerRequestController* controller)
        : UnitWalkState(endPosition), _controller(controller) {}

protected:
    void OnReachDistance() override;

private:
    ItemCustomerRequestController* _controller;
};

}  // namespace Game::Level::Unit
