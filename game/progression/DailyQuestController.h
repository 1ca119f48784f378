#pragma once
// Stand-in for the daily quests, which a later round builds: nothing saved yet. It keeps only what
// the game screen, the badges and the developer panel ask of it: whether the quests were initialised
// in this run (the flag "IsDailyQuestUnlocked" having been set), today's list in memory (nothing
// fills it yet) with the one step the panel takes, and that no quest can be claimed while there are
// none.
#include <string>
#include <vector>

#include "kit/utils/ManualSingletonMono.h"

namespace Game::Progression {

struct DailyQuest {
    int Progress = 0;
    int Amount = 0;
};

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
    // Today's quests, in list order.
    std::vector<DailyQuest>& Quests() { return _quests; }
    // One step on, never past the quest's amount (the stand-in has no save or change event yet).
    void DailyQuestProgress(DailyQuest& quest) {
        if (quest.Progress < quest.Amount) ++quest.Progress;
    }

private:
    std::vector<DailyQuest> _quests;
};

}  // namespace Game::Progression
