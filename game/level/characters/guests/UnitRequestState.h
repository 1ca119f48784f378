#pragma once
// A guest at its room's door asks for one of the items the supply room offers for requests, and
// waits without a tick until the room sees it served. With nothing on offer it asks for nothing
// and goes in.
#include "game/level/characters/guests/UnitState.h"

namespace Game::Level::Unit {

class UnitRequestState : public UnitState {
public:
    explicit UnitRequestState(ItemCustomerRequestController* request) : _request(request) {}
    void Initialize() override;
    void Dispose() override {}

private:
    ItemCustomerRequestController* _request;
};

}  // namespace Game::Level::Unit
