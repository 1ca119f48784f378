#pragma once
// The live-event manager, as far as the level needs it: whether an event is on, the current event's
// asset set (the template of its ads-reward pick-up), the event-loaded notice and the chemicals that
// places and pick-ups add while an event runs. Running events themselves (records, scenery, shop and
// rewards) belong to live operations and come with them; until then no event is loaded and the
// level's calls change nothing.
#include <string>

#include "kit/core/timer/OneListener.h"
#include "kit/utils/ManualSingletonMono.h"

namespace Game::LiveOps {

struct LiveOpsAssetSet {
    // Template of the event's ads-reward pick-up, shown in place of the poison pick-up's model.
    std::string LiveOpsAdsRewardModel;
};

class LiveOpsManager : public Dask::Utils::ManualSingletonMono<LiveOpsManager> {
public:
    void Initialize() {}

    bool IsLiveOpsAvailable() const { return _available; }
    const LiveOpsAssetSet& LiveOpsAssets() const { return _assets; }
    // Raised with whether an event runs each time the event's state is loaded or reloaded.
    Game::Core::Event<bool> ON_UPDATE_LIVEOPS() { return Game::Core::Event<bool>(_onUpdateLiveOps); }

    // Loads the event's state (none: available false) and tells the listeners.
    void UpdateLiveOps(bool available, LiveOpsAssetSet assets = {});

    // Adds event chemicals while an event is available; without one nothing is counted.
    void OnEventAddChemicals(int amount);
    long long Chemicals() const { return _chemicals; }

private:
    Game::Core::OneListener<bool> _onUpdateLiveOps;
    LiveOpsAssetSet _assets;
    long long _chemicals = 0;
    bool _available = false;
};

}  // namespace Game::LiveOps
