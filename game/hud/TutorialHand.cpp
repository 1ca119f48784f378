/*
 * Shows, slides and hides a pointing hand through coroutines that share one generation counter.
 * ShowTap and ShowMove take a new number, wait out their delay and go on only if the number is
 * still the latest, so a later show or a Hide cancels one that is waiting. Points of every kind
 * reach the hand through PlaceAt, which converts them to the hand's parent rectangle. Guides can
 * also wait on a stack: ShowFirstInLine shows the top one if its view is current, and Remove pops
 * it, runs its callback and tries the next.
 */
#include "game/hud/TutorialHand.h"

#include "game/hud/GameView.h"
#include "game/hud/TutorialCtl.h"
#include "game/hud/UIGameViewManager.h"
#include "kit/ui/UIManager.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/SystemInfo.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/RectTransformUtility.h"

namespace Game::UI {

REGISTER_COMPONENT(TutorialHand);

namespace {

void SetJoystickEnabled(bool enabled) {
    if (auto* view = Platform::FindObjectOfType<GameView>())
        if (auto* joystick = view->Joystick()) joystick->SetEnabled(enabled);
}

// A world point on the logical screen, the space touches arrive in (the camera may render at
// another pixel density).
Platform::Vector2 ToScreen(const Platform::Camera& camera, Platform::Vector3 world) {
    // The viewport runs from 0 to 1, so a point a quarter of the way across a screen 1200 wide
    // gets x = 300, whatever pixel size the camera renders at.
    const auto v = camera.WorldToViewportPoint(world);
    return {v.x * static_cast<float>(Platform::Screen::width()),
            v.y * static_cast<float>(Platform::Screen::height())};
}

// False while there is no view manager, so a guide at a UI rectangle keeps waiting until one
// exists.
bool GamePlayIsCurrent() {
    return UIGameViewManager::IsInstanceValid() &&
           UIGameViewManager::Instance()->GetCurrentView() == ToString(UIViewName::GamePlay);
}

}  // namespace

void TutorialHand::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_hand", _hand).Field("_mask", _mask);
}

// Looks at the whole hierarchy: a hand that is switched on under a switched-off parent counts as
// inactive, and LateUpdate then leaves it alone.
bool TutorialHand::IsActive() const {
    auto* hand = _hand.Get();
    return hand && hand->activeInHierarchy();
}

Platform::UI::RectTransform* TutorialHand::HandRect() const {
    auto* hand = _hand.Get();
    return hand ? hand->GetComponent<Platform::UI::RectTransform>() : nullptr;
}

void TutorialHand::PlaceAt(Platform::Vector2 screenPoint) {
    // Stored before anything can fail, so ScreenPoint gives the requested point even if the hand
    // has no rectangle or the conversion fails and the hand stays put.
    _screenPoint = screenPoint;
    auto* rect = HandRect();
    if (!rect) return;
    Platform::Vector2 local;
    if (Platform::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            rect->parentRect(), screenPoint, Dask::UI::UIManager::CurrentUICamera(), local))
        rect->SetAnchoredPosition(local);
}

void TutorialHand::LateUpdate() {
    // A tap at a world object follows it while the camera moves.
    auto* target = _worldTarget.Get();
    auto* camera = _worldCamera.Get();
    if (!target || !camera || !IsActive()) return;
    PlaceAt(ToScreen(*camera, target->position()));
}

Platform::Async::Task<void> TutorialHand::ShowTouch(Platform::Vector2 screenPoint, float rotation,
                                                    float scaleX, float scaleY, int delayMs) {
    co_await ShowTap(screenPoint, rotation, scaleX, scaleY, delayMs, true);
}

Platform::Async::Task<void> TutorialHand::ShowTap(Platform::Vector2 screenPoint, float rotation, float scaleX,
                                                  float scaleY, int delayMs, bool holdJoystick) {
    // The hand may be destroyed during the delay, so the code after it goes through the handle and
    // not through this.
    Platform::Handle<TutorialHand> self(this);
    // A show that took number 5 and finds 6 after its delay ends without touching the hand.
    const int generation = ++_generation;
    if (delayMs > 0) co_await Platform::Async::Delay(delayMs);
    auto* hand = self.Get();
    // A later show or a hide in the meantime wins.
    if (!hand || hand->_generation != generation) co_return;
    // Stays off until Hide switches it on again, so a tap shown this way needs a Hide to give the
    // player back control.
    if (holdJoystick) SetJoystickEnabled(false);
    if (auto* rect = hand->HandRect()) {
        rect->SetLocalEulerAngles({0, 0, rotation});
        rect->SetLocalScale({scaleX, scaleY, 1});
    }
    hand->PlaceAt(screenPoint);
    if (auto* h = hand->_hand.Get()) h->SetActive(true);
    if (auto* mask = hand->_mask.Get()) mask->SetActive(true);
}

Platform::Async::Task<void> TutorialHand::ShowTouch(Platform::UI::RectTransform* target, float scaleX,
                                                    float scaleY, std::function<void()>, float rotation,
                                                    int delayMs, std::string) {
    Platform::Handle<TutorialHand> self(this);
    Platform::Handle<Platform::UI::RectTransform> rect(target);
    // With no tutorial controller or no level camera there is nothing to wait for, so both cases
    // count as being on the player.
    auto cameraOnPlayer = [] {
        if (!TutorialCtl::IsInstanceValid()) return true;
        auto* camera = TutorialCtl::Instance()->CameraController();
        return !camera || camera->IsTargetingPlayer();
    };
    while (self.Get() && !(cameraOnPlayer() && GamePlayIsCurrent())) co_await Platform::Async::NextFrame();
    // The view can change and the target can vanish during this second, which is why both are
    // tested again after it.
    co_await Platform::Async::Delay(1000);
    auto* hand = self.Get();
    if (!hand || !rect.Get() || !GamePlayIsCurrent()) co_return;
    // Stops following a world object; otherwise LateUpdate would pull the hand back to it on the
    // next frame.
    hand->_worldTarget = {};
    // Read after the waits, so the tap lands where the rectangle is now and not where it was at
    // the call.
    const auto screen = Dask::UI::UIManager::WorldToScreen(rect.Get()->position());
    co_await hand->ShowTouch(screen, rotation, scaleX, scaleY, delayMs);
}

Platform::Async::Task<void> TutorialHand::ShowTouch(Platform::Transform* worldObject,
                                                    Platform::Camera* worldCamera, float rotation,
                                                    float scaleX, float scaleY, int delayMs) {
    if (!worldObject || !worldCamera) co_return;
    // Both handles are set before the tap, so LateUpdate takes over the position as soon as the
    // hand is active.
    _worldTarget = Platform::Handle<Platform::Transform>(worldObject);
    _worldCamera = Platform::Handle<Platform::Camera>(worldCamera);
    // A spot in the world is where the player has to walk: the stick stays on.
    co_await ShowTap(ToScreen(*worldCamera, worldObject->position()), rotation, scaleX, scaleY, delayMs,
                     false);
}

Platform::Async::Task<void> TutorialHand::ShowMove(Platform::Vector2 from, Platform::Vector2 to,
                                                   float rotation, float scaleX, float scaleY, int delayMs,
                                                   float duration, int loops, Platform::Tweening::Ease ease) {
    Platform::Handle<TutorialHand> self(this);
    const int generation = ++_generation;
    if (delayMs > 0) co_await Platform::Async::Delay(delayMs);
    auto* hand = self.Get();
    if (!hand || hand->_generation != generation) co_return;
    hand->_worldTarget = {};
    auto* rect = hand->HandRect();
    if (!rect) co_return;
    rect->SetLocalEulerAngles({0, 0, rotation});
    rect->SetLocalScale({scaleX, scaleY, 1});
    if (auto* h = hand->_hand.Get()) h->SetActive(true);
    // The old slide has to end before the hand is placed, or it would go on moving the same
    // rectangle away from the new start.
    if (hand->_moveTween) hand->_moveTween->Kill();
    hand->PlaceAt(from);
    Platform::Vector2 end;
    // The tween moves the anchored position, so the end point needs the same conversion to the
    // parent's space that PlaceAt gave the start.
    Platform::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        rect->parentRect(), to, Dask::UI::UIManager::CurrentUICamera(), end);
    auto tween = Platform::Tweening::DOAnchorPos(rect, end, duration);
    tween->SetLoops(loops).SetEase(ease);
    // Kept so that Hide or the next ShowMove can end the slide.
    hand->_moveTween = tween;
}

// Only stores the guide; ShowFirstInLine shows it. The last one pushed comes first: after A and
// then B, B is shown, and A follows once B is removed.
void TutorialHand::PushToStack(Platform::UI::RectTransform* target, float scaleX, float scaleY,
                               std::function<void()> callback, float rotation, int delayMs,
                               std::string viewName) {
    HandSetting setting;
    setting.name = std::move(viewName);
    setting.rTransTarget = Platform::Handle<Platform::UI::RectTransform>(target);
    setting.localScale = {scaleX, scaleY};
    setting.eulerAngleZ = rotation;
    setting.delayMilisecond = delayMs;
    setting.callback = std::move(callback);
    _stack.push(std::move(setting));
}

Platform::Async::Task<void> TutorialHand::ShowFirstInLine() {
    if (_stack.empty()) co_return;
    // A copy, because the stack may change while the coroutine waits and a reference to its top
    // could then dangle.
    const HandSetting top = _stack.top();
    // A guide for another view stays on the stack, so a later call can still show it.
    if (!UIGameViewManager::IsInstanceValid() || UIGameViewManager::Instance()->GetCurrentView() != top.name)
        co_return;
    co_await ShowTouch(top.rTransTarget.Get(), top.localScale.x, top.localScale.y, top.callback,
                       top.eulerAngleZ, top.delayMilisecond, top.name);
}

void TutorialHand::Hide() {
    // A tap or slide still in its delay sees the changed number and gives up, so it can't bring
    // the hand back after this.
    ++_generation;
    if (_moveTween) {
        _moveTween->Kill();
        _moveTween.reset();
    }
    _worldTarget = {};
    SetJoystickEnabled(true);
    if (auto* hand = _hand.Get()) hand->SetActive(false);
    if (auto* mask = _mask.Get()) mask->SetActive(false);
}

void TutorialHand::Remove() {
    if (_stack.empty()) return;
    // Copied and popped before it runs: a callback that pushes a new guide would otherwise have
    // that one popped in its place.
    auto callback = _stack.top().callback;
    _stack.pop();
    if (callback) callback();
    Platform::Async::Forget(ShowFirstInLine());
}

void TutorialHand::OnClickCompleteHandTut() {
    // Has to come before Remove, or it would put away a hand that the callback or the next guide
    // has just shown.
    Hide();
    Remove();
}

}  // namespace Game::UI
