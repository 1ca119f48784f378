#pragma once
// The cleaner's states, one small family: the start decision, hidden, for hire, and the working
// cycle (idle at the post, walk to a used spot, clean it, walk home looking for more work, doze off
// on the way). Every working state keeps the upgrade offer open while it lasts.
#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/level/characters/staff/CleanerController.h"
#include "game/level/characters/staff/StaffWalkState.h"
#include "kit/core/states/State.h"
#include "kit/core/timer/Timer.h"

namespace Game::Level {

class CleanerState : public Game::Core::State {
public:
    // The first used spot of the cleaner's kind in its area, other than the one to skip; when there
    // is one the cleaner walks to it. True when it did.
    bool FindUsedItem(ItemController* skip);

protected:
    bool AreaBought() const { return _gameManager->IsAreaUnlocked(_cleaner->Model.Area); }
    bool Purchasable(int progress) const {
        return AreaBought() && progress >= _cleaner->Model.TargetPurchaseValue;
    }
    void ShowFigure(bool shown);
    void ShowTrolley(bool shown);
    // Stands still facing the room, agent off.
    void StandAtPost();
    // The number of the room whose cleaning spot this is; -1 for any other spot.
    int RoomIndexOf(const ItemController* spot) const;

    CleanerController* _cleaner = nullptr;
    Game::Core::Timer* _timer = nullptr;
    GameManager* _gameManager = nullptr;
    Game::Config::GameConfig* _config = nullptr;

    INJECT_FIELDS(_cleaner, _timer, _gameManager, _config)
};

class CleanerInitializeState : public CleanerState {
public:
    void Initialize() override;
    void Dispose() override {}
};

class CleanerHiddenState : public CleanerState {
public:
    void Initialize() override;
    void Dispose() override;

private:
    void OnProgressChanged(int progress);
    void OnAreaPurchased(AreaController* area);
};

class CleanerReadyToPurchaseState : public CleanerState {
public:
    void Initialize() override;
    void Dispose() override;
};

// The base of every working state: the upgrade offer is open from Initialize to Dispose.
class CleanerUpdateState : public CleanerState {
public:
    void Initialize() override;
    void Dispose() override;
};

class CleanerIdleState : public CleanerUpdateState {
public:
    void Initialize() override;
    void Dispose() override;

private:
    void OnItemAdded(ItemController* spot) { FindUsedItem(spot); }
};

class CleanerWalkState : public StaffWalkState<CleanerUpdateState> {
public:
    using StaffWalkState::StaffWalkState;

protected:
    Platform::NavMeshAgent* WalkAgent() const override;
    float WalkSpeed() const override { return _cleaner->GetSpeedBuffCheck(); }
    Platform::Vector3 WalkerPosition() const override { return _cleaner->GetPosition(); }
    Platform::Transform* SleepPosition() const override;
    void BeginWalk() override;
    // The figure walks and turns the way it goes.
    void StepStraight(float deltaTime) override;
    // Without a figure there is nowhere to walk: he has arrived.
    bool WithinReach() const override;
    void OnWalkToSleepTick() override;
};

class CleanerWalkToItemState : public CleanerWalkState {
public:
    explicit CleanerWalkToItemState(ItemController* item)
        : CleanerWalkState(item->GetPosition()), _item(item) {}
    void Initialize() override;
    void Dispose() override;
    ItemController* Item() const { return _item; }

protected:
    void OnReachDistance() override;

private:
    void OnPlayerCleaning(ItemController* spot);
    ItemController* _item;
};

class CleanerCleaningState : public CleanerUpdateState {
public:
    explicit CleanerCleaningState(ItemController* item) : _item(item) {}
    void Initialize() override;
    void Dispose() override;

private:
    void OnTick();
    ItemController* _item;
};

class CleanerWalkHomeState : public CleanerWalkState {
public:
    // walkHome false: the cleaner keeps looking for work on the way (every caller passes false).
    explicit CleanerWalkHomeState(Platform::Vector3 home, bool walkHome = false)
        : CleanerWalkState(home), _walkHome(walkHome) {}
    void Initialize() override;
    void Dispose() override;

protected:
    void OnReachDistance() override;

private:
    void OnItemAdded(ItemController* spot) { FindUsedItem(spot); }
    bool _walkHome;
};

// Asleep at the sleep position until the player stands on the wake-up spot long enough, or the
// wake-all button is used; then the cleaner walks home looking for work.
class CleanerSleepState : public CleanerUpdateState {
public:
    void Initialize() override;
    void Dispose() override;
    void OnSleepFulfill(ItemController* spot);
    void OnWakeUpImmediate();

private:
    void StopWakeSpot();
    void WakeUp();
    bool _armed = false;
};

}  // namespace Game::Level
