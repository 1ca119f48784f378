/*
 * Keeps a taken or not yet available pick-up hidden until its kind's wait is over. Initialize
 * switches the spot off and lets Begin choose the wait; the three bases here take the one-second
 * tick when the kind's condition already holds and the world's progress when it does not. When the
 * wait ends, GoToShowState hands the controller a new show state, which tests its own condition
 * again. Dispose unhooks whichever wait is running.
 */
#include "game/level/places/bonus/BonusHideState.h"

#include "game/core/level/GameManager.h"
#include "game/level/places/bonus/BonusRules.h"
#include "game/level/places/bonus/BonusView.h"
#include "kit/core/injection/Inject.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

void BonusHideState::InjectFields(::Injection::Context& context) {
    BonusState::InjectFields(context);
    ::Injection::Detail::AssignField(_gameManager, context);
}

void BonusHideState::Initialize() {
    if (auto* v = _bonusController->View())
        if (auto* spot = v->ItemBuyUpdateView()) spot->gameObject()->SetActive(false);
    Begin();
}

void BonusHideState::Dispose() {
    StopWaitingSeconds();
    StopWaitingProgress();
}

void BonusHideState::GoToShowState() {
    if (auto show = _bonusController->MakeShowState()) _bonusController->SwitchToState(std::move(show));
}

// The flag keeps the handler from being hooked twice, and lets Dispose call both stops whichever
// wait was chosen.
void BonusHideState::WaitSeconds() {
    if (_seconds) return;
    _seconds = true;
    _timer->ONE_SECOND_TICK() += {this, &BonusHideState::OnOneSecond};
}

void BonusHideState::StopWaitingSeconds() {
    if (!_seconds) return;
    _seconds = false;
    _timer->ONE_SECOND_TICK() -= {this, &BonusHideState::OnOneSecond};
}

void BonusHideState::WaitProgress() {
    if (_progress) return;
    _progress = true;
    _gameManager->PROGRESS_CHANGED() += {this, &BonusHideState::OnProgress};
}

void BonusHideState::StopWaitingProgress() {
    if (!_progress) return;
    _progress = false;
    _gameManager->PROGRESS_CHANGED() -= {this, &BonusHideState::OnProgress};
}

// ---- count up ----

void BonusCountUpHideState::Begin() {
    _interval = 0;
    if (ShowCondition())
        WaitSeconds();
    else
        WaitProgress();
}

void BonusCountUpHideState::ShowAfterSeconds() {
    _interval += 1;
    if (_interval >= kShowInterval) GoToShowState();
}

void BonusCountUpHideState::OnProgressChanged(int) {
    if (ShowCondition()) GoToShowState();
}

// ---- buff running ----

void BonusBuffHideState::Begin() {
    _interval = 0;
    if (ShowCondition())
        WaitSeconds();
    else
        WaitProgress();
}

void BonusBuffHideState::ShowAfterSeconds() {
    if (RemainingBuff() > 0) return;
    // The buff is ended before the switch, so its effect is gone by the time the pick-up is
    // offered again.
    EndBuff();
    GoToShowState();
}

void BonusBuffHideState::OnProgressChanged(int) {
    if (ShowCondition()) GoToShowState();
}

// ---- count down ----

void BonusCountDownHideState::Begin() {
    // Fifteen ticks bring this to 0 and show the pick-up; while the place is not bought no tick is
    // hooked, and OnProgressChanged later replaces the 15 with 5.
    _interval = kRefillInterval;
    if (ShowCondition())
        WaitSeconds();
    else
        WaitProgress();
}

void BonusCountDownHideState::ShowAfterSeconds() {
    _interval -= 1;
    if (_interval <= 0) GoToShowState();
}

void BonusCountDownHideState::OnProgressChanged(int) {
    if (!ShowCondition()) return;
    // Left hooked, each later progress change would set the count back to 5 and delay the pick-up.
    StopWaitingProgress();
    _interval = kFirstInterval;
    WaitSeconds();
}

}  // namespace Game::Level
