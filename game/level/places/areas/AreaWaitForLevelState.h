#pragma once
// The area waits for its hotel level; its spot tells the player which level it needs. Only areas
// close to reach show their lock.
#include "game/level/places/areas/AreaStateBase.h"

namespace Game::Level {

class AreaWaitForLevelState : public AreaStateBase {
public:
    void Initialize() override;
    void Dispose() override;
    // Whether the lock shows at hotel level lvl for an area that needs targetLvl.
    static bool ShowsLock(int lvl, int targetLvl);
    // The level the need-level bubble names: the target as the player sees it after the world's resets.
    int RequiredLevel() const;

private:
    void OnLvlChanged(int lvl);
    void OnAreaPurchased(AreaController* area);
    void PlayerOnItem(ItemController* spot);
    AreaController* _prevArea = nullptr;
};

}  // namespace Game::Level
