#pragma once
// What the level tells the daily quests when the player does something a quest may count.
#include "game/core/level/LevelEnums.h"
#include "kit/core/seams/Seam.h"

namespace Game {

class IDailyQuestProgress : public Dask::Core::SeamImplementation {
public:
    // One progress step for the first of today's quests of that type.
    virtual void OnPlayerDoQuest(DailyQuestType type) = 0;
};

}  // namespace Game
