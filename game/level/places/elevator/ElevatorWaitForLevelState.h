#pragma once
// A locked shell: its spot shows the level it waits for, and it opens for purchase at that level.
#include "game/level/places/elevator/ElevatorStateBase.h"

namespace Game::Level {

class ElevatorWaitForLevelState : public ElevatorStateBase {
public:
    void Initialize() override;
    void Dispose() override;
    void PlayerOnItem(ItemController* spot);
    void OnLvlChanged(int lvl);
    // The level the bubble and the HUD show: the target shifted by the world's prestige resets.
    int RequiredLevel() const;

private:
    Game::Config::GameConfig* _config = nullptr;
    INJECT_FIELDS_BASE(ElevatorStateBase, _config)
};

}  // namespace Game::Level
