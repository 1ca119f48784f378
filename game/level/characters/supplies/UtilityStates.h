#pragma once
// The supply room's three states: deciding at load, hidden until the purchase test passes, bought.
// The hidden room shows the walls that stand in its place, the bought one its outer walls, both at
// the world's level.
#include "game/core/level/GameManager.h"
#include "game/level/places/entities/UtilityController.h"

namespace Game::Level {

class UtilityStateBase : public UtilityState {
protected:
    UtilityController* _utility = nullptr;
    GameManager* _gameManager = nullptr;
    bool Purchasable(int progress) const;
    INJECT_FIELDS(_utility, _gameManager)
};

class UtilityInitializeState : public UtilityStateBase {
public:
    void Initialize() override;
    void Dispose() override {}
};

class UtilityHiddenState : public UtilityStateBase {
public:
    void Initialize() override;
    void Dispose() override;

private:
    void OnProgressChanged(int progress);
    void OnAreaPurchased(AreaController* area);
    void OnLevelChanged(int lvl);
    bool _subscribed = false;
};

class UtilityPurchasedState : public UtilityStateBase {
public:
    void Initialize() override;
    void Dispose() override;

private:
    void OnLevelChanged(int lvl);
    bool _subscribed = false;
};

}  // namespace Game::Level
