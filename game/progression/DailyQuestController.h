#pragma once
// Stand-in for the daily quests: nothing saved yet. It keeps only what the game screen and the
// badges ask of it: whether the quests were initialised in this run (the flag "IsDailyQuestUnlocked"
// having been set), and that no quest can be claimed while there are none.
#include <string>

#include "kit/utils/ManualSingletonMono.h"

namespace Game::Progression {

class DailyQuestController : public Dask::Utils::ManualSingletonMono<DailyQuestController> {
public:
    static const std::string kUnlockedKey;

    void Load() {}
    // Does nothing while the stored unlocked flag is off; otherwise marks the quests unlocked in
    // this run (the quest list itself comes with the daily quests).
    static void Initialize();
    // Set by Initialize: the clover shortcut opens the quests only then.
    static inline bool IsUnlocked = false;
    // Any of today's quests can be claimed: never, while there are no quests.
    static bool CheckQuestIsClaimable() { return false; }
};

}  // namespace Game::Progression
