#pragma once
// Stand-in for the live-event manager: no event runs. It carries the least the level's player
// uses of it (the live event is a later feature): whether an event is on, the event that says so
// when it changes, and the two effect templates the player shows while it runs.
#include "kit/core/timer/OneListener.h"
#include "kit/utils/ManualSingletonMono.h"
#include "platform/engine/ResourceRef.h"

namespace Game::LiveOps {

class LiveOpsManager : public Dask::Utils::ManualSingletonMono<LiveOpsManager> {
public:
    void Initialize() {}
    void VisitFields(Platform::FieldVisitor& v) override;

    // True while an event runs; nothing starts one yet.
    bool isLiveOpsAvailable = false;
    // Raised with isLiveOpsAvailable whenever it changes.
    Game::Core::Event<bool> ON_UPDATE_LIVEOPS() { return Game::Core::Event<bool>(_onUpdateLiveOps); }
    void SetLiveOpsAvailable(bool available) {
        isLiveOpsAvailable = available;
        _onUpdateLiveOps.Invoke(available);
    }
    // The event's effects around the player: the catching gear he wears, and the burst where a bug
    // is caught (set by the event's assets; empty when none).
    Platform::TemplateRef LiveOpsCatchingEffectPrefab;
    Platform::TemplateRef LiveOpsCapturedEffectPrefab;

private:
    Game::Core::OneListener<bool> _onUpdateLiveOps;
};

}  // namespace Game::LiveOps
