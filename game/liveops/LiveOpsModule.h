#pragma once
// The level module of the live event's bugs: one controller per valid bug view (a view with bad
// data is logged and stays hidden), and every 0.2 s the bug in reach is sprayed while the player
// holds poison; the eighteenth spray in a row catches it.
#include <memory>
#include <vector>

#include "game/core/level/Module.h"
#include "game/liveops/BugController.h"
#include "game/liveops/LiveOpsModuleView.h"
#include "kit/core/injection/Inject.h"
#include "kit/core/timer/Timer.h"

namespace Game {
class GameManager;
}

namespace Game::LiveOps {

class LiveOpsModule : public Game::Level::Module<LiveOpsModuleView> {
public:
    explicit LiveOpsModule(LiveOpsModuleView* view) : Game::Level::Module<LiveOpsModuleView>(view) {}
    ~LiveOpsModule() override;
    void Initialize() override;
    void Dispose() override;
    LiveOpsModuleView* View() const { return _view; }

    // One spray step.
    void OnDropItem();
    // The last bug in list order within reach of the player, or none; tells the manager whether
    // one was found.
    BugController* FindNearestBug();
    // The level's bugs, in the order of their views.
    const std::vector<std::unique_ptr<BugController>>& Bugs() const { return _bugs; }

private:
    Game::Core::Timer* _timer = nullptr;
    Injection::Context* _context = nullptr;
    Game::GameManager* _gameManager = nullptr;
    std::vector<std::unique_ptr<BugController>> _bugs;
    bool _subscribed = false;

    INJECT_FIELDS(_timer, _context, _gameManager)
};

}  // namespace Game::LiveOps
