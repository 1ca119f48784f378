#pragma once
// The cleaner's states, one small family: the start decision, hidden, for hire, and the working
// cycle (idle at the post, walk to a used spot, clean it, walk home looking for more work).
#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/level/characters/staff/CleanerController.h"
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
    void PlayerOnItem(ItemController* spot);
    void Unlock(ItemController* spot);

private:
    void OnTick();
    bool _isPlaySFX = false;
    bool _purchased = false;
    float _pendingTimer = -1;
};

class CleanerIdleState : public CleanerState {
public:
    void Initialize() override;
    void Dispose() override;

private:
    void OnItemAdded(ItemController* spot) { FindUsedItem(spot); }
};

class CleanerWalkState : public CleanerState {
public:
    explicit CleanerWalkState(Platform::Vector3 endPosition) : _endPosition(endPosition) {}
    void Initialize() override;
    void Dispose() override;

protected:
    virtual void OnReachDistance() = 0;
    void OnTick();
    Platform::Vector3 _endPosition;
};

class CleanerWalkToItemState : public CleanerWalkState {
public:
    explicit CleanerWalkToItemState(ItemController* item)
        : CleanerWalkState(item->GetPosition()), _item(item) {}
    void Initialize() override;
    void Dispose() override;

protected:
    void OnReachDistance() override;

private:
    void OnPlayerCleaning(ItemController* spot);
    ItemController* _item;
};

class CleanerCleaningState : public CleanerState {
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
    explicit CleanerWalkHomeState(Platform::Vector3 home) : CleanerWalkState(home) {}
    void Initialize() override;
    void Dispose() override;

protected:
    void OnReachDistance() override;

private:
    void OnItemAdded(ItemController* spot) { FindUsedItem(spot); }
};

}  // namespace Game::Level
