#pragma once
// A hidden pick-up waits, by its kind, on the one-second tick or on the world's progress, then
// shows again in a new show state.
#include "game/level/places/bonus/BonusController.h"

namespace Game::Level {

class BonusHideState : public BonusState {
public:
    void Initialize() override;
    void Dispose() override;

    virtual bool ShowCondition() const { return false; }
    virtual void GoToShowState();
    // The one-second handler of the waiting kinds.
    virtual void ShowAfterSeconds() {}

protected:
    // The kind's wait, chosen once the spot is hidden.
    virtual void Begin() = 0;
    virtual void OnProgressChanged(int progress) { (void)progress; }
    // The each-second handler in use; ShowAfterSeconds unless the kind waits otherwise.
    virtual void OnSecond() { ShowAfterSeconds(); }

    void WaitSeconds();
    void StopWaitingSeconds();
    void WaitProgress();
    void StopWaitingProgress();
    void InjectFields(::Injection::Context& context) override;

    GameManager* _gameManager = nullptr;
    float _interval = 0;

private:
    void OnOneSecond() { OnSecond(); }
    void OnProgress(int progress) { OnProgressChanged(progress); }
    bool _seconds = false;
    bool _progress = false;
};

// Free cash and the poison: 30 s after a taken bonus, or at once when the progress gets there.
class BonusCountUpHideState : public BonusHideState {
public:
    void ShowAfterSeconds() override;
    static constexpr int kShowInterval = 30;

protected:
    void Begin() override;
    void OnProgressChanged(int progress) override;
};

// The buffs: shown again once the buff has run out.
class BonusBuffHideState : public BonusHideState {
public:
    void ShowAfterSeconds() override;

protected:
    void Begin() override;
    void OnProgressChanged(int progress) override;
    virtual int RemainingBuff() const = 0;
    virtual void EndBuff() = 0;
};

// The refills: 15 s after a refill, or 5 s after their place is bought.
class BonusCountDownHideState : public BonusHideState {
public:
    void ShowAfterSeconds() override;
    static constexpr int kRefillInterval = 15;
    static constexpr int kFirstInterval = 5;

protected:
    void Begin() override;
    void OnProgressChanged(int progress) override;
};

}  // namespace Game::Level
