#pragma once
// Stand-in for the live-event manager: no event runs. It already tells the place HUDs whether one
// is available (never, until live events land), through ON_UPDATE_LIVEOPS.
#include "kit/core/timer/OneListener.h"
#include "kit/utils/ManualSingletonMono.h"

namespace Game::LiveOps {

class LiveOpsManager : public Dask::Utils::ManualSingletonMono<LiveOpsManager> {
public:
    void Initialize() {}
    Game::Core::Event<bool> ON_UPDATE_LIVEOPS() { return Game::Core::Event<bool>(_onUpdateLiveOps); }
    bool IsLiveOpsAvailable() const { return false; }

private:
    Game::Core::OneListener<bool> _onUpdateLiveOps;
};

}  // namespace Game::LiveOps
