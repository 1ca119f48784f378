#pragma once
// The live-event manager, as far as the level and the game screen need it: whether an event is on,
// the current event's asset set (the template of its ads-reward pick-up), the event-loaded notice,
// the chemicals that places and pick-ups add while an event runs, and what the game screen reads of
// the endless offer (the window ends, the server time, the nodes taken) with its once-a-second
// countdown event, silent while no window runs. Running events themselves (records, scenery, shop
// and rewards) belong to live operations and come with them; until then no event is loaded and the
// level's calls change nothing. While one runs the player shows its two effect templates.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/liveops/LiveOpsMascot.h"
#include "kit/core/timer/OneListener.h"
#include "kit/utils/ManualSingletonMono.h"
#include "platform/engine/ResourceRef.h"

namespace Game::LiveOps {

struct LiveOpsAssetSet {
    // Sprite (resource path) of the event's item, shown on the places' event tags; empty when the
    // event brings none.
    std::string LiveOpsItemSprite2;
    // Template of the event's ads-reward pick-up, shown in place of the poison pick-up's model.
    std::string LiveOpsAdsRewardModel;
};

// What the level reads of the running event's record: its mascot picks world 1's scenery variant.
struct LiveOpsEventRecord {
    LiveOpsMascot Mascot = LiveOpsMascot::None;
};

class LiveOpsManager : public Dask::Utils::ManualSingletonMono<LiveOpsManager> {
public:
    void Initialize() {}
    void VisitFields(Platform::FieldVisitor& v) override;

    // A live event is running and loaded.
    bool isLiveOpsAvailable = false;
    bool IsLiveOpsAvailable() const { return isLiveOpsAvailable; }
    const LiveOpsAssetSet& LiveOpsAssets() const { return _assets; }
    // Raised with whether an event runs each time the event's state is loaded or reloaded.
    Game::Core::Event<bool> ON_UPDATE_LIVEOPS() { return Game::Core::Event<bool>(_onUpdateLiveOps); }

    // Loads the event's state (none: available false) and tells the listeners.
    void UpdateLiveOps(bool available, LiveOpsAssetSet assets = {});
    // The event's effects around the player: the catching gear he wears, and the burst where a bug
    // is caught (set by the event's assets; empty when none).
    Platform::TemplateRef LiveOpsCatchingEffectPrefab;
    Platform::TemplateRef LiveOpsCapturedEffectPrefab;

    // The running event's record, once it has arrived (it may come after the event is announced).
    const LiveOpsEventRecord* CurrentEvent() const { return _currentEvent ? &*_currentEvent : nullptr; }
    void SetCurrentEvent(std::optional<LiveOpsEventRecord> record) { _currentEvent = record; }

    // Adds event chemicals while an event is available: to the current level's saved chemical count
    // and to this session's tally; without an event nothing is counted.
    void OnEventAddChemicals(int amount);
    long long Chemicals() const { return _chemicals; }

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
    Game::Core::OneListener<bool> _onUpdateLiveOps;
    Game::Core::OneListener<int64_t> _onEndlessOfferTimeChange;
    LiveOpsAssetSet _assets;
    std::optional<LiveOpsEventRecord> _currentEvent;
    long long _chemicals = 0;
};

}  // namespace Game::LiveOps
