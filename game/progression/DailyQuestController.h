#pragma once
// Stand-in for the daily quests: nothing saved yet.
#include "kit/utils/ManualSingletonMono.h"

namespace Game::Progression {

class DailyQuestController : public Dask::Utils::ManualSingletonMono<DailyQuestController> {
public:
    void Load() {}
};

}  // namespace Game::Progression
