#pragma once
// Out of sight until the area it stands in is bought.
#include "game/level/places/elevator/ElevatorStateBase.h"

namespace Game::Level {

class ElevatorHiddenState : public ElevatorStateBase {
public:
    void Initialize() override;
    void Dispose() override;
    void OnAreaPurchased(AreaController* area);

private:
    AreaController* _area = nullptr;
};

}  // namespace Game::Level
