#pragma once
// Stand-in for the growth funds: keeps the level view, unlocks nothing.
#include "game/level/places/LevelView.h"
#include "kit/utils/ManualSingletonMono.h"

namespace Game::Shop {

class MoorvaleFundController : public Dask::Utils::ManualSingletonMono<MoorvaleFundController> {
public:
    void UnlockFund(Game::Level::LevelView* levelView) { _levelView = levelView; }

private:
    Platform::Handle<Game::Level::LevelView> _levelView;
};

}  // namespace Game::Shop
