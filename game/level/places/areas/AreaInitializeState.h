#pragma once
// Chooses the area's first state: bought, ready to buy (its hotel level is reached) or waiting.
#include "game/level/places/areas/AreaStateBase.h"

namespace Game::Level {

class AreaInitializeState : public AreaStateBase {
public:
    void Initialize() override;
    void Dispose() override {}
};

}  // namespace Game::Level
