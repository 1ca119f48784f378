#pragma once
// Stand-in for the daily quests, which a later round builds: it keeps today's list in memory only
// (nothing fills or saves it yet), and the one step the developer panel needs of it.
#include <vector>

#include "kit/utils/ManualSingletonMono.h"

namespace Game::Progression {

struct DailyQuest {
    int Progress = 0;
    int Amount = 0;
};

class DailyQuestController : public Dask::Utils::ManualSingletonMono<DailyQuestController> {
public:
    void Load() {}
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
