/*
 * Decides whether a staff member falls asleep on his way, and drives the wake-all button and the
 * sleep tutorial around it. It holds no state: progress comes from the game manager, limits from
 * the remote configuration and lesson completion from the tutorial. The screen, camera and
 * tutorial calls are skipped when their object is absent.
 */
#include "game/level/characters/staff/StaffSleep.h"

#include "game/core/config/FirebaseManager.h"
#include "game/core/level/GameManager.h"
#include "game/hud/TutorialCtl.h"
#include "game/hud/UIGameView.h"
#include "game/hud/UIGameViewManager.h"
#include "platform/engine/Transform.h"

namespace Game::Level {

bool StaffSleep::AllowStaffSleepHalfway(GameManager& gameManager, bool drawFirst) {
    using Brisko::Analytics::FirebaseManager;
    using Brisko::Analytics::RemoteConfigKey;
    // Without a random source the draw is 99, the highest value, so a chance of 99 or less never
    // passes.
    auto draw = [&] { return gameManager.RandomRange ? gameManager.RandomRange(0, 100) : 99; };
    auto& remote = FirebaseManager::Instance();
    const int unlock = remote.GetIntConfig(RemoteConfigKey::staff_sleep_unlock, 999);
    const int chance = remote.GetIntConfig(RemoteConfigKey::staff_sleepchance, 0);
    if (drawFirst) {
        const int drawn = draw();
        // The draw is strictly below the chance: at 25, draws 0 to 24 pass, which is 25 in 100.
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

void StaffSleep::ShowSleepLesson(Platform::Transform* sleeper) {
    using Game::UI::TutorialCtl;
    const int step = static_cast<int>(Game::UI::TutorialSteps::TutStaffSleep);
    // Once the step is complete, later sleepers no longer move the camera.
    if (!sleeper || !TutorialCtl::IsInstanceValid() || TutorialCtl::Instance()->IsStepComplete(step)) return;
    auto* tutorial = TutorialCtl::Instance();
    // The camera comes back by itself: the player must be free to walk over and wake him.
    if (auto* camera = Game::UI::UIGameView::LevelCamera()) camera->ForceGoToTarget(sleeper, true);
    tutorial->SetTutorialPosition(step, sleeper->position());
    tutorial->EnableTutorialAsync(step);
}

void StaffSleep::EndSleepLesson(bool wokenByPlayer) {
    using Game::UI::TutorialCtl;
    if (!TutorialCtl::IsInstanceValid()) return;
    const int step = static_cast<int>(Game::UI::TutorialSteps::TutStaffSleep);
    if (wokenByPlayer)
        TutorialCtl::Instance()->DisableTutorialAsync(step);
    else
        TutorialCtl::Instance()->HideTutorialAsync(step);
}

}  // namespace Game::Level
