#pragma once
// Stand-in for the level module of the live event's bugs in the level: subscribes nothing yet.
#include "game/core/level/Module.h"
#include "game/liveops/LiveOpsModuleView.h"

namespace Game::LiveOps {

class LiveOpsModule : public Game::Level::Module<LiveOpsModuleView> {
public:
    explicit LiveOpsModule(LiveOpsModuleView* view) : Game::Level::Module<LiveOpsModuleView>(view) {}
    void Initialize() override {}
    void Dispose() override {}
    LiveOpsModuleView* View() const { return _view; }
};

}  // namespace Game::LiveOps
