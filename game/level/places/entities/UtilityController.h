#pragma once
// The supply room of a world: shown once its area is bought and the world's progress reaches its
// target, its supply spots by kind, and the staff speed buff that doubles cleaners' and loaders'
// walking speed while it runs.
#include <map>
#include <memory>
#include <vector>

#include "game/core/data/InventoryType.h"
#include "game/level/places/entities/EntityController.h"
#include "kit/core/injection/Context.h"
#include "kit/core/injection/Injector.h"
#include "kit/core/states/State.h"
#include "kit/core/states/StateManager.h"
#include "kit/core/timer/OneListener.h"
#include "platform/engine/Handle.h"

namespace Game::Level {

class ItemUtilityView;
class UtilityView;

class UtilityState : public Game::Core::State {};

class UtilityController : public EntityController {
public:
    using ItemsByKind = std::map<Game::Config::InventoryType, std::vector<ItemUtilityView*>>;

    // A registry-only room (tests): no view, no states.
    UtilityController() = default;
    UtilityController(UtilityView* view, Injection::Context& parent);
    ~UtilityController() override;

    Game::Core::Event<int> TIMER_BUFF_SPEED_STAFF() { return Game::Core::Event<int>(_timerBuffSpeedStaff); }

    UtilityView* View() const { return _view.Get(); }
    Platform::Transform* Transform() const override;
    const ItemsByKind& ItemsMap() const { return _itemsMap; }
    // The first supply spot of a kind, none when the room has none.
    ItemUtilityView* FirstItem(Game::Config::InventoryType kind) const;

    // Seconds of staff speed buff left (the registry adds granted seconds here).
    int RemainBuffSpeedStaffTime = 0;
    float BuffSpeedStaffMultiplier() const { return _buffSpeedStaffMultiplier; }

    virtual void GetBuffedSpeedStaff();
    void BackToNormalSpeedStaff();
    void FireTimerBuffSpeedStaff() { _timerBuffSpeedStaff.Invoke(RemainBuffSpeedStaffTime); }
    // One second of the buff: at 0 or below the factor goes back to 1, so N seconds last N + 1 ticks.
    void BuffSpeedStaffCountDown();

    // The building follows the purchase test (area bought, progress at the target).
    bool IsShown() const { return _shown; }
    void SetShown(bool shown);

    template <class S>
    void SwitchToState(std::unique_ptr<S> state) {
        if (!_disposed) _stateManager.SwitchToState(std::move(state));
    }
    void Dispose() override;

private:
    Game::Core::OneListener<int> _timerBuffSpeedStaff;
    Platform::Handle<UtilityView> _view;
    ItemsByKind _itemsMap;
    std::unique_ptr<Injection::Context> _context;
    std::shared_ptr<Injection::Injector> _injector;
    Game::Core::StateManager<UtilityState> _stateManager;
    float _buffSpeedStaffMultiplier = 1;
    bool _shown = false;
    bool _disposed = false;
};

}  // namespace Game::Level
