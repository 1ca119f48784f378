#pragma once
// One bug of the live event in the level: a spot (item type Bug, radius 3) bound to its view, the
// grid of points over its patch that it wanders between, and a state machine of a fly state
// (wandering, catchable) and a hide state (hidden, waiting to come back).
#include <memory>
#include <utility>
#include <vector>

#include "game/level/places/entities/ItemController.h"
#include "kit/core/injection/Context.h"
#include "kit/core/injection/Injector.h"
#include "kit/core/states/State.h"
#include "kit/core/states/StateManager.h"
#include "kit/core/timer/Timer.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector.h"

namespace Game {
class GameManager;
}
namespace Game::Config {
class GameConfig;
}
namespace Game::UI {
class UIGameView;
}

namespace Game::LiveOps {

using Game::Level::ItemController;
using Game::Level::ItemType;

class BugView;
class BugController;

// What every bug state is given.
class BugState : public Game::Core::State {
protected:
    BugController* _bug = nullptr;
    Game::Core::Timer* _timer = nullptr;
    Game::Config::GameConfig* _config = nullptr;
    void InjectFields(::Injection::Context& context) override;
};

class BugController : public ItemController {
public:
    // The corners must lie at least this far from the first one (grid units) so that the patch has
    // two rows and two columns of points.
    static constexpr float kMinSide = 1.0f;

    BugController(Platform::Transform* transform, float radius, ItemType type, BugView* view,
                  Injection::Context& context);
    ~BugController() override;

    // Whether a view's data make a usable bug: its area is one of the level's, it has four corners
    // and both sides of its patch are long enough. False with the reason.
    static bool IsValidView(const BugView& view, int areaCount, std::string& why);

    bool IsBugFlyState() const;
    void Dispose();
    void SwitchToState(std::unique_ptr<BugState> state);
    BugState* CurrentState() const { return _stateManager.Current(); }

    BugView* View() const { return _view.Get(); }
    GameManager* Manager() const { return _gameManager; }
    const std::vector<std::vector<Platform::Vector3>>& GridVertices() const { return _gridVertices; }
    // The bug's position for the reach test (its container).
    Platform::Vector3 BugPosition() const;

private:
    void BuildGrid();

    Platform::Handle<BugView> _view;
    Game::Core::StateManager<BugState> _stateManager;
    GameManager* _gameManager = nullptr;
    Platform::Handle<Game::UI::UIGameView> _gameViewUI;
    Platform::Vector3 _positions[4]{};
    std::vector<std::vector<Platform::Vector3>> _gridVertices;
    std::unique_ptr<Injection::Context> _context;
    std::shared_ptr<Injection::Injector> _injector;
    bool _listening = false;
    bool _disposed = false;
};

}  // namespace Game::LiveOps
