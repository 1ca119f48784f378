#pragma once
// Stand-in for the live-event manager: no event cycle runs yet, so no event is ever available.
// It already keeps the one rule the in-level popups rely on: chemicals are earned only while an
// event is available, and they go to the saved chemical count.
#include "kit/utils/ManualSingletonMono.h"

namespace Game::LiveOps {

class LiveOpsManager : public Dask::Utils::ManualSingletonMono<LiveOpsManager> {
public:
    void Initialize() {}

    // A live event is running for the player (set by the event cycle once it exists).
    bool isLiveOpsAvailable = false;

    // Adds that many chemicals to the current level's saved count while an event is available;
    // otherwise nothing.
    void OnEventAddChemicals(int amount);
};

}  // namespace Game::LiveOps
