#pragma once
// A rewarded bonus pick-up: its kind, its buy spot and its state switch.
#include <memory>

#include "game/level/places/entities/EntityController.h"
#include "game/level/places/entities/ItemController.h"
#include "kit/core/states/State.h"

namespace Game::Level {

enum class BonusViewType : int { None = 0, BuffSpeed = 1, BuffSpeedStaff = 7 };

class BuffSpeedHideState : public Game::Core::State {
public:
    void Initialize() override {}
    void Dispose() override {}
};

class BuffSpeedStaffHideState : public Game::Core::State {
public:
    void Initialize() override {}
    void Dispose() override {}
};

class BonusController : public EntityController {
public:
    BonusViewType ViewType = BonusViewType::None;
    ItemController* BuySpot = nullptr;

    virtual void SwitchToState(std::unique_ptr<Game::Core::State> state) {
        if (_state) _state->Dispose();
        _state = std::move(state);
        if (_state) _state->Initialize();
    }
    Game::Core::State* CurrentState() const { return _state.get(); }

private:
    std::unique_ptr<Game::Core::State> _state;
};

}  // namespace Game::Level
