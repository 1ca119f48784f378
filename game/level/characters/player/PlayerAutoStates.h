#pragma once
// Automatic play: the player walks by himself to the VIP, to guests' requests and to cash piles.
// `PlayerAutoState` is the hub every 0.2 s; each task state returns to it when its task is done or
// cannot be done. `PlayerAutoMoveState` walks to a point and hands back to the user on a touch.
// The VIP is greeted only while no popup for him is open, and a request is served with the supply
// of the kind that guest asked for.
#include <memory>
#include <vector>

#include "game/level/characters/player/AutoPlayChoices.h"
#include "game/level/characters/player/PlayerFindEntityState.h"
#include "game/level/characters/player/PlayerState.h"
#include "platform/tween/Tween.h"

namespace Game::Level::Unit {
class UnitController;
}

namespace Game::Level {

class RoomController;
class ItemUtilityView;

// What the automatic-play states share: a touch of the stick or a tap hands the player back to the
// user (that ends automatic play), and the agent walks him at the speed it already has.
class PlayerAutoTaskState : public PlayerState {
public:
    void Initialize() override;
    void Dispose() override;

protected:
    void WalkTo(Platform::Vector3 destination);
    float DistanceTo(Platform::Vector3 p) const;
    void StartWalking();
    void BackToAuto();
    void CheckUserInput();

    Game::UI::GameView* _gameView = nullptr;

    INJECT_FIELDS_BASE(PlayerState, _gameView)
};

class PlayerAutoState : public PlayerAutoTaskState {
public:
    void Initialize() override;
    void Dispose() override;
    void HalfSecondTick();
};

class PlayerCollectCashState : public PlayerAutoTaskState {
public:
    PlayerCollectCashState(CashPileController* controller, CashPileView* view)
        : _cashPileController(controller), _cashPileView(view) {}
    void Initialize() override;
    void Dispose() override;
    void HalfSecondTick();

private:
    CashPileController* _cashPileController;
    CashPileView* _cashPileView;
};

class PlayerTakeRequestState : public PlayerAutoTaskState {
public:
    PlayerTakeRequestState(Unit::UnitController* unit, RoomController* room)
        : _unitController(unit), _roomController(room) {}
    void Initialize() override;
    void Dispose() override;
    void HalfSecondTickGetRequest();
    void HalfSecondTickServeRequest();
    ItemUtilityView* Supply() const { return _itemUtilityView; }
    static constexpr float kPickUpWaitSeconds = 0.5f;

private:
    bool RequestOpen() const;
    Unit::UnitController* _unitController;
    RoomController* _roomController;
    ItemUtilityView* _itemUtilityView = nullptr;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
    Platform::Tweening::TweenPtr _wait;
};

class PlayerWelcomeVIPState : public PlayerAutoTaskState {
public:
    void Initialize() override;
    void Dispose() override;
    void HalfSecondTick();
    static constexpr float kReach = 0.8f;
};

class PlayerAutoMoveState : public PlayerFindEntityState {
public:
    explicit PlayerAutoMoveState(Platform::Vector3 destination, float arrivalDistance = 0.5f)
        : _destination(destination), _arrivalDistance(arrivalDistance) {}
    void Initialize() override;
    void Dispose() override;

private:
    void OnTick();
    Platform::Vector3 _destination;
    float _arrivalDistance;
};

}  // namespace Game::Level
