#pragma once
// Stand-in for the level module of the car-park reception and garages: subscribes nothing yet.
#include "game/core/level/Module.h"
#include "game/level/places/modules/ReceptionParkingModuleView.h"

namespace Game::Level {

class ReceptionParkingModule : public Module<ReceptionParkingModuleView> {
public:
    explicit ReceptionParkingModule(ReceptionParkingModuleView* view) : Module(view) {}
    void Initialize() override {}
    void Dispose() override {}
    ReceptionParkingModuleView* View() const { return _view; }
};

}  // namespace Game::Level
