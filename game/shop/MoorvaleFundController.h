#pragma once
// Stand-in for the growth funds: keeps the level view, unlocks nothing.
#include "kit/utils/ManualSingletonMono.h"
#include "game/level/places/LevelView.h"

namespace Game::Shop {

class MoorvaleFundController : public Dask::Utils::ManualSingletonMono<MoorvaleFundController> {
public:
    void UnlockFund(Game::Level::LevelView* levelView) { _levelView = levelView; }

private:
    Platform::Handle<Game::Level::LevelView> _levelView;
};

}  // namespace Game::Shop
