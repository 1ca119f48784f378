#pragma once
// The show and hide state of every pick-up kind that has them. Each kind's pair is small (its show
// condition, its start-up extras and what a taken bonus adds), so they are kept together here.
#include "game/level/places/bonus/BonusHideState.h"
#include "game/level/places/bonus/BonusShowState.h"

namespace Game::Level {

// ---- free cash ----
class BonusCashShowState : public BonusShowState {
protected:
    bool ShowCondition() const override;
    void OnStart() override;
    void BeforeJump() override;

private:
    void TurnOnFreeCashButton();
};
class BonusCashHideState : public BonusCountUpHideState {
public:
    bool ShowCondition() const override;

protected:
    void Begin() override;
};

// ---- speed buff on a mount ----
class BuffSpeedShowState : public BonusShowState {
public:
    void PlayerOnItem(ItemController* item) override;
    // Only the mount choice: the speed buff's pick-up shows the mount it would give.
    void ShowBuffModel();

protected:
    bool ShowCondition() const override;
    void OnStart() override;
    void BeforeJump() override;
    void OnRewarded(bool isUsedGem) override;
};
class BuffSpeedHideState : public BonusBuffHideState {
public:
    bool ShowCondition() const override;
    // Before the reception is upgraded in world 1: 10 s after it is, once no speed buff runs.
    void OnPurchasedReception();
    static constexpr int kReceptionDelay = 10;

protected:
    void Begin() override;
    void OnSecond() override;
    int RemainingBuff() const override;
    void EndBuff() override;

private:
    bool _waitReception = false;
};

// ---- carry buff ----
class BuffCarryShowState : public BonusShowState {
protected:
    bool ShowCondition() const override;
    void OnStart() override;
    void OnRewarded(bool isUsedGem) override;
};
class BuffCarryHideState : public BonusBuffHideState {
public:
    bool ShowCondition() const override;

protected:
    int RemainingBuff() const override;
    void EndBuff() override;
};

// ---- staff speed buff ----
class BuffSpeedStaffShowState : public BonusShowState {
protected:
    bool ShowCondition() const override;
    void OnRewarded(bool isUsedGem) override;
};
class BuffSpeedStaffHideState : public BonusBuffHideState {
public:
    bool ShowCondition() const override;

protected:
    int RemainingBuff() const override;
    void EndBuff() override;
};

// ---- the refills: usable only while the remote setting says so ----
class BonusRefillShowState : public BonusShowState {
public:
    // Each second while shown: the spot is usable exactly while "refill_ads" is 1.
    void ShowHideRefillRemoteConfig();

protected:
    void OnStart() override { ShowHideRefillRemoteConfig(); }
    void OnSecond() override { ShowHideRefillRemoteConfig(); }
};
class RefillToiletShowState : public BonusRefillShowState {
protected:
    bool ShowCondition() const override;
    int SpawnLimit() const override;
    void OnRewarded(bool isUsedGem) override;
};
class RefillToiletHideState : public BonusCountDownHideState {
public:
    bool ShowCondition() const override;
};
class RefillSaunaShowState : public BonusRefillShowState {
protected:
    bool ShowCondition() const override;
    int SpawnLimit() const override;
    void OnRewarded(bool isUsedGem) override;
};
class RefillSaunaHideState : public BonusCountDownHideState {
public:
    bool ShowCondition() const override;
};
class RefillTeaRoomShowState : public BonusRefillShowState {
protected:
    bool ShowCondition() const override;
    int SpawnLimit() const override;
    float JumpThreshold() const override { return 0.5f; }
    void OnRewarded(bool isUsedGem) override;
};
class RefillTeaRoomHideState : public BonusCountDownHideState {
public:
    bool ShowCondition() const override;
};

// ---- the live event's poison item ----
class BonusPoisonShowState : public BonusShowState {
protected:
    bool ShowCondition() const override;
};
class BonusPoisonHideState : public BonusCountUpHideState {
public:
    bool ShowCondition() const override;
    // Without an event: every 5 s, look again; with one, start over.
    void CheckForLiveOpsAvailable();
    static constexpr int kLiveOpsCheckInterval = 5;

protected:
    void Begin() override;
    void OnSecond() override;

private:
    bool _waitLiveOps = false;
};

}  // namespace Game::Level
