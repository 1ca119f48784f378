#pragma once
// A shown pick-up: its spot is registered, it jumps every 5 s to the allowed spawn point nearest
// the player, and stepping on it opens the bonus popup. A kind whose show condition fails goes
// straight to its hide state.
#include <memory>

#include "game/level/places/bonus/BonusController.h"

namespace Game::Level {

class BonusShowState : public BonusState {
public:
    void Initialize() override;
    void Dispose() override;

    virtual void PlayerOnItem(ItemController* item);
    virtual void TeleToNearsetPosAfterSeconds();
    virtual void SpawnObjectPos();

    // Jumps closer than this to the pick-up are not made.
    static constexpr float kJumpThreshold = 0.05f;
    static constexpr int kTeleInterval = 5;

protected:
    virtual bool ShowCondition() const = 0;
    // The kind's start-up after the common one.
    virtual void OnStart() {}
    // Before each 5 s jump.
    virtual void BeforeJump() {}
    // The kind's part of a taken bonus: buff seconds and the daily-quest report.
    virtual void OnRewarded(bool isUsedGem) { (void)isUsedGem; }
    // The highest number among the bought places that rank the spawn points (areas by default).
    virtual int SpawnLimit() const;
    virtual float JumpThreshold() const { return kJumpThreshold; }
    // One more each-second step of the kind (the refills' remote gate).
    virtual void OnSecond() {}

    void SwitchToHide();
    bool IsCurrent() const;
    void InjectFields(::Injection::Context& context) override;

    GameManager* _gameManager = nullptr;
    float _interval = 0;

private:
    void OnOneSecond();
    void OnPopupClosed(bool finishAds, bool isUsedGem);

    std::shared_ptr<bool> _alive;
    bool _started = false;
    bool _popupOpen = false;
};

}  // namespace Game::Level
