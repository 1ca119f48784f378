#pragma once
// Stand-in for the live-event manager: no event runs. It keeps what the game screen reads of the
// endless offer (the window ends, the server time, the nodes taken) and its once-a-second
// countdown event, which stays silent while no window runs; the event cycle comes with the live
// events.
#include <cstdint>
#include <vector>

#include "kit/core/timer/OneListener.h"
#include "kit/utils/ManualSingletonMono.h"

namespace Game::LiveOps {

class LiveOpsManager : public Dask::Utils::ManualSingletonMono<LiveOpsManager> {
public:
    void Initialize() {}
    bool isLiveOpsAvailable = false;

    // Seconds left in the running endless-offer window, reported once a second (the last is 0).
    Game::Core::Event<int64_t> ON_ENDLESS_OFFER_TIME_CHANGE() {
        return Game::Core::Event<int64_t>(_onEndlessOfferTimeChange);
    }
    void FireEndlessOfferTimeChange(int64_t secondsLeft) { _onEndlessOfferTimeChange.Invoke(secondsLeft); }

    // The endless-offer window ends (UTC seconds, in order), the last server time (UTC seconds)
    // and the number of endless-offer nodes taken.
    std::vector<int64_t> _endlessOfferEnd;
    int64_t _serverTime = 0;
    int endlessOfferProgress = 0;

private:
    Game::Core::OneListener<int64_t> _onEndlessOfferTimeChange;
};

}  // namespace Game::LiveOps
