#include "game/level/characters/staff/StaffSleep.h"

#include "game/core/config/FirebaseManager.h"
#include "game/core/level/GameManager.h"
#include "game/hud/UIGameViewManager.h"

namespace Game::Level {

bool StaffSleep::AllowStaffSleepHalfway(GameManager& gameManager, bool drawFirst) {
    using Brisko::Analytics::FirebaseManager;
    using Brisko::Analytics::RemoteConfigKey;
    auto draw = [&] { return gameManager.RandomRange ? gameManager.RandomRange(0, 100) : 99; };
    auto& remote = FirebaseManager::Instance();
    const int unlock = remote.GetIntConfig(RemoteConfigKey::staff_sleep_unlock, 999);
    const int chance = remote.GetIntConfig(RemoteConfigKey::staff_sleepchance, 0);
    if (drawFirst) {
        const int drawn = draw();
        return gameManager.Model->LoadProgress() >= unlock && drawn < chance;
    }
    if (gameManager.Model->LoadProgress() < unlock) return false;
    return draw() < chance;
}

void StaffSleep::RefreshWakeAllStaffButton() {
    if (auto* views = Game::UI::UIGameViewManager::Instance())
        if (auto* screen = views->GetViewByName<Game::UI::UIGameView>("GamePlay"))
            screen->ShowButtonWakeAllStaff();
}

}  // namespace Game::Level
