#pragma once
// The player character: its state machine (the states are under player/), its walking model, the
// speed and carry buffs with their countdowns and their saving across sessions, and what the
// registry and the places ask of the player.
#include <memory>

#include "game/level/characters/PlayerControllerFwd.h"
#include "game/level/characters/PlayerView.h"
#include "game/level/characters/guests/UnitModel.h"
#include "game/level/characters/player/AutoPlayChoices.h"
#include "game/level/characters/staff/StaffController.h"
#include "kit/core/injection/Context.h"
#include "kit/core/injection/Injector.h"
#include "kit/core/states/State.h"
#include "kit/core/states/StateManager.h"
#include "platform/engine/Handle.h"

namespace Game {
class GameManager;
}

namespace Game::Level {

class PlayerState;

class PlayerController : public StaffController, public IPlayerBuffs {
public:
    PlayerController(PlayerView* view, Injection::Context& context);
    ~PlayerController() override;

    Unit::UnitModel Model;
    PlayerView* View() const { return _view.Get(); }
    bool isIdle = false;

    Game::Core::Event<> ON_IDLE() { return Game::Core::Event<>(_onIdle); }
    Game::Core::Event<int> TIMER_BUFF_SPEED() { return Game::Core::Event<int>(_timerBuffSpeed); }
    Game::Core::Event<int> TIMER_BUFF_CARRY() { return Game::Core::Event<int>(_timerBuffCarry); }
    void FireIdle() { _onIdle.Invoke(); }
    void FireTimerBuffSpeed() { _timerBuffSpeed.Invoke(_remainBuffTime); }
    void FireTimerBuffCarry() { _timerBuffCarry.Invoke(_remainBuffCarryTime); }

    template <class S>
    void SwitchToState(std::unique_ptr<S> state) {
        if (_disposed) return;
        _stateManager.SwitchToState(std::move(state));
    }
    PlayerState* CurrentState() const { return _stateManager.Current(); }
    // Stands the player still until the next touch, tap or key (a place's sequence plays).
    void Pause();
    // The gem-unlock offer while the player pays on a buy spot: shown only while the spot is still
    // locked and the wallet is empty, to a player who has owned gems before; never for areas.
    void ShowUIUnlockGem(ItemController* spot, bool unlocked);
    bool IsPlayerItemState() const;
    bool IsPlayerWalkState() const;

    // Speeds.
    void SetPlayerSpeed();
    void GetBuffedSpeed();
    // The skill tree's factor of the walking speed (1 without the skill tree).
    static float MoveSpd();
    void GetBuffedSpeedUnicornOnly() override;
    void BackToNormalSpeed();
    float NormalSpeed() const { return _normalSpeed; }
    Orl::Config::MountType GetMountTypeFromIndex() const;

    // Buffs: seconds left, counted down once a second by the states; adding never wraps.
    int RemainBuffTime() const { return _remainBuffTime; }
    // Granted with the largest time: it never runs out, whatever is granted later.
    bool HasPermanentSpeedBuff() const { return _permanentSpeedBuff; }
    void SetRemainBuffTimeSeconds(long long seconds);
    int RemainBuffCarryTime() const { return _remainBuffCarryTime; }
    void SetRemainBuffCarryTime(long long seconds);
    int BuffCarryMultiplier() const { return _buffCarryMultiplier; }
    void GetBuffedCarry(int multiplier);
    void BackToNormalCarry();
    void BuffSpeedTimerCountDown();
    void BuffCarryTimerCountDown();
    void SaveBuffSpeedData();
    void SaveBuffCarryData();
    // Resumes the buffs saved at the last quit; junk saved texts are logged and cleared.
    void ResumeBuffSpeed();
    void ResumeBuffCarry();

    // A live event has begun: the player puts on its catching gear (once).
    void SetLiveOpsEffect(bool hasLiveOps);

    // IPlayerBuffs
    Platform::Vector3 GetPlayerPosition() const override;
    int GetRemainBuffTime() const override { return _remainBuffTime; }
    void SetRemainBuffTime(int seconds) override { SetRemainBuffTimeSeconds(seconds); }
    int GetRemainBuffCarryTime() const override { return _remainBuffCarryTime; }

    // The slot of the index-th carried item: the inventory holder raised by 0.4 per item (without a
    // holder, a unit above the player's feet).
    Platform::Vector3 GetInventoryPosition(int index) const;

    // StaffController
    Platform::Transform* InventoryHolder() const override;
    Game::Config::InventoryType TargetInventory() const override { return Game::Config::InventoryType::None; }
    void SetTargetInventory(Game::Config::InventoryType) override {}

    // Every cash pile of the level, in registration order (the cash module fills it): what automatic
    // play collects from.
    std::vector<AutoPlay::CashPileEntry> CashPileData;
    // Automatic play: the player walks by himself to the VIP, requests and cash until the user
    // touches the stick or taps again (the states' own input checks end it).
    void StartAutoPlay();
    // Automatic play's choices, each switching the player when it finds something: the nearest
    // pile holding cash, and the last room whose guest has a request open.
    bool CheckCollectCash();
    bool CheckTakeRequest();
    // Hands the player back to the user, standing where he is (nothing when not automatic).
    void StopAutoPlay();
    bool IsAutoPlaying() const;

    // Ends the state, saves the buffs and removes the character from the level.
    void Dispose() override;

protected:
    Game::Core::StateManager<PlayerState> _stateManager;

public:
private:
    Platform::Handle<PlayerView> _view;
    GameManager* _gameManager = nullptr;
    std::unique_ptr<Injection::Context> _context;
    std::shared_ptr<Injection::Injector> _injector;
    float _normalSpeed = 5;
    float _buffedSpeed = 7.5f;
    int _remainBuffTime = 0;
    int _remainBuffCarryTime = 0;
    int _buffCarryMultiplier = 1;
    bool _permanentSpeedBuff = false;
    bool _disposed = false;
    bool _liveOpsListening = false;
    PlayerView* _skinListener = nullptr;
    Game::Core::OneListener<> _onIdle;
    Game::Core::OneListener<int> _timerBuffSpeed, _timerBuffCarry;
};

}  // namespace Game::Level
