#pragma once
// The VIP's states. His bath's jumps and swims move his figure's body (its local transform, the
// root itself for a figure without one). Every delay and tween a state starts is kept in the state and killed
// in its Dispose, and each step checks that its state is still the VIP's current one: a step never runs after
// its state has been left or the level has unloaded.
#include <memory>
#include <vector>

#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/hud/GameView.h"
#include "game/level/characters/vip/VIPController.h"
#include "game/level/places/LevelView.h"
#include "kit/core/states/State.h"
#include "kit/core/timer/Timer.h"
#include "platform/tween/Tween.h"

namespace Game::Level {

class RoomController;

class VIPState : public Game::Core::State {
public:
    void Initialize() override {}
    void Dispose() override {}

protected:
    // The level camera: the game view's rig (the one place helper's when the view has none).
    CameraController* Camera() const;
    // Where he comes from and goes back to: the level's spawn point (where he was built without one).
    Platform::Vector3 SpawnPosition() const;
    // His waiting place (where he was built without one).
    Platform::Vector3 WaitPosition() const;

    VIPController* _vip = nullptr;
    Game::Core::Timer* _timer = nullptr;
    GameManager* _gameManager = nullptr;
    // The game screens' root: its camera follows his first entrance and pans to him while he waits.
    Game::UI::GameView* _gameView = nullptr;
    Game::Config::GameConfig* _config = nullptr;
    // The level: its spawn point is where he comes from and goes back to.
    LevelView* _levelView = nullptr;
    // Seconds counted by the hidden and the waiting states.
    float _interval = 0;

    INJECT_FIELDS(_vip, _timer, _gameManager, _gameView, _config, _levelView)
};

// Away: he comes back every vip_interval seconds (in world 1 only once the world's progress has
// reached vip_unlock), and only while the play screen is on top.
class VIPHiddenState : public VIPState {
public:
    void Initialize() override;
    void Dispose() override;
    void WaitToWalkIn();
    void OnProgressChange(int progress);

private:
    void PollEntrance();
    void FirstEntrance();
    Platform::Tweening::TweenCallback Step(void (VIPHiddenState::*step)());
    std::shared_ptr<int> _life = std::make_shared<int>(0);
    std::vector<Platform::Tweening::TweenPtr> _pending;
};

class VIPWalkState : public VIPState {
public:
    VIPWalkState(Platform::Vector3 endPosition, std::unique_ptr<VIPState> nextState, bool dropMoney,
                 bool camFollow);
    void Initialize() override;
    void Dispose() override;
    int CashDrop() const { return _cashDrop; }

protected:
    virtual void OnReachDistance();

private:
    void OnTick();
    void OnHalfSecondTick();
    Platform::Vector3 _endPosition;
    std::unique_ptr<VIPState> _nextState;
    bool _dropMoney;
    bool _camFollow;
    int _cashDrop = 0;
};

class VIPWaitState : public VIPState {
public:
    static constexpr int kWaitSeconds = 180;
    void Initialize() override;
    void Dispose() override;
    void WaitOverWalkOut();
    void PlayerOnItem(ItemController* spot);
    // The popup's answer; it acts only while this wait is still the VIP's state.
    void OnPopupClosed(bool success, bool paidWithGems);
    float Waited() const { return _interval; }

private:
    void ResumeCountdown();
    bool _counting = false;
    bool _onItemSubscribed = false;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

class VIPInRoomState : public VIPState {
public:
    void Initialize() override;
    void Dispose() override;
    RoomController* Room() const { return _room; }
    static constexpr int kLeaveDelayMs = 3000;

private:
    Platform::Tweening::TweenCallback Step(void (VIPInRoomState::*step)());
    void After(float seconds, void (VIPInRoomState::*step)());
    void Jump(Platform::Vector3 to, void (VIPInRoomState::*then)());
    void Move(Platform::Vector3 to, float seconds, void (VIPInRoomState::*then)());
    void Rotate(Platform::Vector3 euler, float seconds);
    void SetShadow(bool show);
    void InBath();
    void Soak();
    void OutOfBath();
    void JumpOut();
    void ToShower();
    void AtShower();
    void WaitToLeaveRoom();
    void Leave();

    RoomController* _room = nullptr;
    Platform::Vector3 _initLocalPosition{};
    Platform::Vector3 _initPosition{};
    Platform::Vector3 _jumpPoint{};
    bool _initialized = false;
    bool _shadowHidden = false;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
    std::vector<Platform::Tweening::TweenPtr> _pending;
};

}  // namespace Game::Level
