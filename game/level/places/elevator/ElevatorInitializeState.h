#pragma once
// Picks the elevator's first state from the build's scenes, the saved flag and its area.
#include "game/level/places/elevator/ElevatorStateBase.h"

namespace Game::Level {

class ElevatorInitializeState : public ElevatorStateBase {
public:
    void Initialize() override;
    void Dispose() override {}

private:
    AreaController* _area = nullptr;
};

}  // namespace Game::Level
