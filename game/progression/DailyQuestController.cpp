#include "game/progression/DailyQuestController.h"

#include "game/account/StoredValue.h"
#include "platform/engine/GameObject.h"

namespace Game::Progression {

REGISTER_COMPONENT(DailyQuestController);

const std::string DailyQuestController::kUnlockedKey = "IsDailyQuestUnlocked";

void DailyQuestController::Initialize() {
    Game::Account::StoredValue<bool> flag(kUnlockedKey, false);
    flag.Load();
    if (flag.Value()) IsUnlocked = true;
}

}  // namespace Game::Progression
