#pragma once
// No scene for the next world in this build: a closed shell, never bought, for the whole level.
#include "game/level/places/elevator/ElevatorStateBase.h"

namespace Game::Level {

class ElevatorNoHotelSceneState : public ElevatorStateBase {
public:
    void Initialize() override;
    void Dispose() override {}
};

}  // namespace Game::Level
