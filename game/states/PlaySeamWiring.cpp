#include "game/states/PlaySeamWiring.h"

#include <memory>

#include "game/core/level/LevelServices.h"
#include "game/core/util/OrlUtil.h"
#include "game/progression/DailyQuestController.h"
#include "game/progression/ProgressionBuffs.h"
#include "game/services/AnalyticsResourceLog.h"
#include "game/states/PlayStateLevel.h"
#include "game/ui/UIManagerPopupCloser.h"

namespace Game::States {

void WirePlaySeams() {
    // The economy formulas and the HUD read the level this state plays.
    Orl::OrlUtil::Level.Set(std::make_shared<PlayStateLevel>());
    // The registry reports every earn and spend of cash, gems and clover to analytics, and closes
    // popups by name (the mount ad's popup once the mount is granted).
    Game::LevelServices::ResourceAnalytics.Set(std::make_shared<Game::Services::AnalyticsResourceLog>());
    Game::LevelServices::Popups.Set(std::make_shared<Game::UI::UIManagerPopupCloser>());
    // The level's quest reports reach the daily quests.
    Game::LevelServices::DailyQuests.Set(std::make_shared<Game::Progression::DailyQuestReports>());
    // The skill tree's buffs and the current world's prestige row.
    Game::LevelServices::SkillBuffs.Set(std::make_shared<Game::Progression::SkillTreeBuffs>());
    Game::LevelServices::Prestige.Set(std::make_shared<Game::Progression::PrestigeBuffs>());
}

}  // namespace Game::States
