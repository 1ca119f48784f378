#pragma once
// The live-event manager's word on whether an event runs (none without a manager).
#include "game/level/places/bonus/ILiveEventStatus.h"

namespace Game::LiveOps {

class LiveOpsManagerStatus final : public Game::Level::ILiveEventStatus {
public:
    bool IsLiveEventOn() const override;
    std::string_view ImplementationName() const override { return "LiveOpsManagerStatus"; }
};

}  // namespace Game::LiveOps
