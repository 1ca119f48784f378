#pragma once
// Whether a cleaner or loader dozes off on his way: the world's progress must reach the remote
// "staff_sleep_unlock" (999 built in) and a draw of 0 to 99 must fall below "staff_sleepchance"
// (0 built in), so with the built-in values nobody ever sleeps.
namespace Game {
class GameManager;
}
namespace Platform {
class Transform;
}

namespace Game::Level {

class StaffSleep {
public:
    // drawFirst: the loader draws before looking at the progress (so a draw is spent either way);
    // the cleaner draws only once the progress allows it.
    static bool AllowStaffSleepHalfway(GameManager& gameManager, bool drawFirst);
    // The game screen's wake-all-staff button follows the number of sleepers (shown from two on).
    static void RefreshWakeAllStaffButton();
    // The first sleeping cleaner: the camera goes to him and the tutorial points at him until he
    // is woken. The player waking a cleaner or loader ends the lesson; waking by other means only
    // puts it away for the next sleeper.
    static void ShowSleepLesson(Platform::Transform* sleeper);
    static void EndSleepLesson(bool wokenByPlayer);
};

}  // namespace Game::Level
