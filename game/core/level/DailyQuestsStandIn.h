#pragma once
// Stands in for the daily quests' progress until they are built: today has no quests, so a step
// the player takes counts for nothing and is dropped.
#include "game/core/level/IDailyQuestProgress.h"

namespace Game {

class DailyQuestsStandIn final : public IDailyQuestProgress {
public:
    void OnPlayerDoQuest(DailyQuestType) override {}
    std::string_view ImplementationName() const override { return "DailyQuestsStandIn"; }
    bool IsStandIn() const override { return true; }
};

}  // namespace Game
