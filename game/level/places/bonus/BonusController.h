#pragma once
// A bonus pick-up of the level: its view, the spot the player steps on and a state machine of one
// show and one hide state per kind. Nothing of it is saved: every level load starts it in its
// show state, which decides again. Kinds without states (the VIP, collect-all, the wake-alls,
// None) stay as placed and never react.
#include <functional>
#include <memory>
#include <vector>

#include "game/level/places/bonus/BonusViewType.h"
#include "game/level/places/bonus/IAdsRewardPopup.h"
#include "game/level/places/entities/ItemController.h"
#include "kit/core/injection/Context.h"
#include "kit/core/injection/Injector.h"
#include "kit/core/seams/Seam.h"
#include "kit/core/states/State.h"
#include "kit/core/states/StateManager.h"
#include "kit/core/timer/Timer.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"

namespace Game {
class GameManager;
}
namespace Game::UI {
class UIGameView;
}

namespace Game::Level {

class BonusView;
class BonusController;

// What every bonus state is given.
class BonusState : public Game::Core::State {
protected:
    BonusController* _bonusController = nullptr;
    Game::Core::Timer* _timer = nullptr;
    void InjectFields(::Injection::Context& context) override;
};

class BonusController {
public:
    // What a pick-up's popup reports when it closes: the bonus was taken, and gems paid for it.
    using PopupClosed = IAdsRewardPopup::Closed;
    // The pick-ups' reward popup.
    static Dask::Core::Seam<IAdsRewardPopup> Popup;

    // A registry-only pick-up (the registry's own tests): no view, and a switch only records the
    // state without starting it.
    BonusController() = default;
    BonusController(BonusView* view, Injection::Context& context);
    ~BonusController();
    BonusController(const BonusController&) = delete;
    BonusController& operator=(const BonusController&) = delete;

    void Dispose();

    BonusView* View() const { return _view.Get(); }
    Game::UI::UIGameView* GameViewUI() const;
    // The live event loaded (or reloaded): the poison pick-up takes the event's model.
    void OnUpdateLiveOps(bool running);
    ItemController* BuyUpdateItem() const { return _buyUpdateItem.get(); }
    GameManager* Manager() const { return _gameManager; }
    std::vector<Platform::Handle<Platform::Transform>> lstSpawnPos;

    // The kind and spot, as the registry reads them.
    BonusViewType ViewType = BonusViewType::None;
    ItemController* BuySpot = nullptr;

    // Picks one of the mounts the player may ride, makes it the next speed buff's and shows it.
    void RandomMount();
    // Mounts 0.. below both the bought areas and the player's mount models, the premium mount,
    // then the mounts owned.
    std::vector<int> GetListUnlockedMount() const;
    bool IsBonusShowState() const;

    template <class S>
    requires std::is_base_of_v<BonusState, S>
    void SwitchToState(std::unique_ptr<S> state) {
        if (_disposed) return;
        if (!_context) {
            _recorded = std::move(state);
            return;
        }
        _stateManager.SwitchToState(std::move(state));
    }
    // The registry's hide call: any other state kind is refused with a log line.
    void SwitchToState(std::unique_ptr<Game::Core::State> state);
    BonusState* CurrentState() const { return _context ? _stateManager.Current() : _recorded.get(); }

    // The kind's show state (none for the kinds without states).
    std::unique_ptr<BonusState> MakeShowState() const;
    std::unique_ptr<BonusState> MakeHideState() const;

private:
    Platform::Handle<BonusView> _view;
    // The gameplay HUD, taken when the pick-up is made; looked up again when the screen was rebuilt.
    mutable Platform::Handle<Game::UI::UIGameView> _gameViewUI;
    bool _liveOpsListening = false;
    Game::Core::StateManager<BonusState> _stateManager;
    std::unique_ptr<ItemController> _buyUpdateItem;
    std::unique_ptr<Injection::Context> _context;
    std::shared_ptr<Injection::Injector> _injector;
    GameManager* _gameManager = nullptr;
    std::unique_ptr<BonusState> _recorded;
    bool _disposed = false;
};

}  // namespace Game::Level
