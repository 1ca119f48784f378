/*
 * Plays a batch of pooled icons and holds the controls for the length of the flight. Play hands
 * over to the coroutine PlayAsync, which blocks input, starts the icons in one loop, waits a fixed
 * time and then releases everything. It waits on the clock and not on the icons, so an icon that
 * never started cannot keep the controls held.
 */
#include "game/ui/UIDoJumpManager.h"

#include "game/level/characters/CameraController.h"
#include "kit/ui/UIInputBlockingPanel.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::UI {

REGISTER_COMPONENT(UIDoJumpManager);

void UIDoJumpManager::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_pool", _pool).Field("_joyStick", _joyStick);
}

void UIDoJumpManager::Play(const PathSetting& pathSetting, std::function<void()> onCompelete,
                           std::optional<JumpSetting> jumpSetting) {
    if (pathSetting.Count <= 0) {
        if (onCompelete) onCompelete();
        return;
    }
    Platform::Async::Forget(
        PlayAsync(pathSetting, std::move(onCompelete), jumpSetting.value_or(JumpSetting{})));
}

// The parameters are taken by value because the coroutine goes on after the wait, when the
// references given to Play may be dead.
Platform::Async::Task<void> UIDoJumpManager::PlayAsync(PathSetting pathSetting,
                                                       std::function<void()> onCompelete,
                                                       JumpSetting jumpSetting) {
    // Only locals after the wait: the manager may be gone by then.
    const Platform::Handle<Platform::Behaviour> joystick = _joyStick;
    Dask::UI::UIInputBlockingPanel::Show(false);
    if (auto* j = joystick.Get()) j->SetEnabled(false);
    Game::Level::CameraController::pausePan = true;
    Game::Level::CameraController::pauseZoom = true;
    for (int i = 0; i < pathSetting.Count; ++i) {
        auto* item = _pool.Get() ? _pool.Get()->Get() : nullptr;
        auto* icon = item ? item->GetComponent<UIDoJump>() : nullptr;
        // With the default settings an icon needs 0.7 to 1.4 seconds, and the wait below is about
        // 1.4. An icon the pool could not give is skipped and does not change the wait.
        if (icon) icon->Play(pathSetting, jumpSetting);
    }
    // Every icon's own times are at most these, so all have arrived by then.
    co_await Platform::Async::Delay(
        static_cast<int>((jumpSetting.PopOutDuration + jumpSetting.FlyInDuration) * 1000));
    // Runs while the controls are still held, so what it changes at once is in place before input
    // returns.
    if (onCompelete) onCompelete();
    Game::Level::CameraController::pausePan = false;
    Game::Level::CameraController::pauseZoom = false;
    if (auto* j = joystick.Get()) j->SetEnabled(true);
    Dask::UI::UIInputBlockingPanel::Hide();
}

}  // namespace Game::UI
