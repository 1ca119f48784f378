#pragma once
// Stand-in for the growth funds: keeps the level view and whether the fund was opened, with no
// packs or rewards yet (they come with the funds).
#include "game/level/places/LevelView.h"
#include "kit/utils/ManualSingletonMono.h"

namespace Game::Shop {

class MoorvaleFundController : public Dask::Utils::ManualSingletonMono<MoorvaleFundController> {
public:
    void UnlockFund(Game::Level::LevelView* levelView) { _levelView = levelView; }
    // The guided unlock opens the fund (area 2 bought by a beginner).
    void Init() { _initialised = true; }
    bool IsInitialised() const { return _initialised; }
    // A fund reward can still be claimed: never while the fund is locked or has no rewards.
    bool CheckAllRewardClaimed() const { return false; }

private:
    Platform::Handle<Game::Level::LevelView> _levelView;
    bool _initialised = false;
};

}  // namespace Game::Shop
