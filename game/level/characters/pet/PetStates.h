#pragma once
// The pet's states. The pet walks with its agent at the player's agent's speed (1.8 times that while
// it follows from more than 3.0 behind). The 0.5 s wait at a supply spot belongs to its state and
// is killed with it.
#include <memory>

#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/hud/GameView.h"
#include "game/level/characters/pet/PetController.h"
#include "game/level/places/LevelView.h"
#include "kit/core/states/State.h"
#include "kit/core/timer/Timer.h"
#include "platform/tween/Tween.h"

namespace Game::Level::Unit {
class UnitController;
}

namespace Game::Level {

class RoomController;
class ItemUtilityView;

class PetState : public Game::Core::State {
public:
    void Initialize() override {}
    void Dispose() override {}

protected:
    Platform::Vector3 PlayerPosition() const;
    float PlayerSpeed() const;
    float DistanceTo(Platform::Vector3 p) const;
    void WalkTo(Platform::Vector3 p, float speed);
    void StartWalking();
    void BackToIdle();

    PetController* _pet = nullptr;
    Game::Core::Timer* _timer = nullptr;
    GameManager* _gameManager = nullptr;
    // The game screens' root, held like the VIP's states hold it; no errand of the pet moves the
    // camera or the joystick, so nothing reads it yet.
    Game::UI::GameView* _gameView = nullptr;
    Game::Config::GameConfig* _config = nullptr;
    // The level: the supply room's view, whose request spots the pet fetches from, is found in it.
    LevelView* _levelView = nullptr;

    INJECT_FIELDS(_pet, _timer, _gameManager, _gameView, _config, _levelView)
};

class PetHiddenState : public PetState {
public:
    void Initialize() override;
    void Dispose() override;
    void CheckPetEquipped();
};

class PetIdleState : public PetState {
public:
    void Initialize() override;
    void Dispose() override;
    void HalfSecondTick();
};

class PetWalkState : public PetState {
public:
    void Initialize() override;
    void Dispose() override;
    void OnTick();
};

class PetCollectCashState : public PetState {
public:
    PetCollectCashState(CashPileController* controller, CashPileView* view)
        : _cashPileController(controller), _cashPileView(view) {}
    void Initialize() override;
    void Dispose() override;
    void HalfSecondTick();

private:
    CashPileController* _cashPileController;
    CashPileView* _cashPileView;
};

class PetTakeRequestState : public PetState {
public:
    PetTakeRequestState(Unit::UnitController* unit, RoomController* room)
        : _unitController(unit), _roomController(room) {}
    void Initialize() override;
    void Dispose() override;
    void HalfSecondTickGetRequest();
    void HalfSecondTickServeRequest();
    ItemUtilityView* Supply() const { return _itemUtilityView; }
    // At the supply spot: the supply module hands the pet items of request kinds meanwhile.
    bool AtSupply() const { return _atSupply; }

private:
    bool RequestOpen() const;
    Unit::UnitController* _unitController;
    RoomController* _roomController;
    ItemUtilityView* _itemUtilityView = nullptr;
    bool _atSupply = false;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
    Platform::Tweening::TweenPtr _wait;
};

class PetWelcomeVIPState : public PetState {
public:
    void Initialize() override;
    void Dispose() override;
    void HalfSecondTick();
};

}  // namespace Game::Level
