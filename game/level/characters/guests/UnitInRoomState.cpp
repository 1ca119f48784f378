/*
 * Runs the guest's stay as a chain of tweens and delays, where each finished step starts the next
 * through a guarded callback. The chain pauses in one place: a sleeping guest has nothing
 * scheduled and goes on only when the room calls UNIT_CONTINUE_AFTER_BATH. The last step pays the
 * tip, unlinks guest and room, and hands the guest to its next state. That switch can end this
 * object, so the step finishes on local copies.
 */
#include "game/level/characters/guests/UnitInRoomState.h"

#include <climits>
#include <cmath>

#include "game/core/level/LevelServices.h"
#include "game/hud/UIGameView.h"
#include "game/hud/UIGameViewManager.h"
#include "game/level/characters/guests/UnitStationRoad.h"
#include "game/level/characters/guests/UnitWalkToRemoveState.h"
#include "kit/core/Log.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::Level::Unit {

namespace {
using Platform::Tweening::Ease;
using Platform::Tweening::TweenManager;

// Adds in 64 bits and clamps to the int range, so a full till stays full instead of wrapping:
// INT_MAX - 5 plus 10 gives INT_MAX.
int SaturatingAdd(int a, long long b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}
}  // namespace

Platform::Tweening::TweenCallback UnitInRoomState::Step(void (UnitInRoomState::*step)()) {
    std::weak_ptr<int> life = _life;
    std::weak_ptr<void> alive = _unit->Alive();
    return [this, life, alive, step] {
        // The order matters: life is tested first because this may be gone, and alive before _unit
        // is followed. The last test stops a step once another state has taken over.
        if (life.expired() || alive.expired() || !_unit->View() || _unit->CurrentState() != this) return;
        (this->*step)();
    };
}

void UnitInRoomState::After(float seconds, void (UnitInRoomState::*step)()) {
    // Kept in _pending, as the jumps and moves are, so that Dispose can kill it.
    _pending.push_back(TweenManager::Instance().DelayedCall(seconds, Step(step), true));
}

void UnitInRoomState::Jump(Platform::Vector3 to, float power, void (UnitInRoomState::*then)()) {
    auto* root = _unit->View()->transform();
    auto tween = Platform::Tweening::DOJump(root, to, power, 1, 0.5f);
    tween->SetEase(Ease::Flash).SetUpdate(true).OnComplete(Step(then));
    _pending.push_back(tween);
}

void UnitInRoomState::Move(Platform::Vector3 to, float seconds, void (UnitInRoomState::*then)()) {
    auto* root = _unit->View()->transform();
    auto tween = Platform::Tweening::DOMove(root, to, seconds);
    tween->SetEase(Ease::Flash).SetUpdate(true).OnComplete(Step(then));
    _pending.push_back(tween);
}

void UnitInRoomState::Initialize() {
    auto& map = _gameManager->CustomerRoomMap();
    auto it = map.find(_unit);
    _room = it == map.end() ? nullptr : it->second;
    auto* view = _unit->View();
    if (!_room || !view) {
        Game::Log::Error("[UnitInRoomState] The guest has no room or no body; it walks out");
        _unit->SwitchToState(
            std::make_unique<UnitWalkToRemoveState>(UnitWalkToRemoveState::ExitPosition(_levelView, *_unit)));
        // The switch may already have ended this state, so nothing after it may touch a member.
        return;
    }
    // This is how the room wakes a sleeper. The Step wrapper makes the callback do nothing once
    // the guest has moved on.
    _room->UNIT_CONTINUE_AFTER_BATH = Step(&UnitInRoomState::LeaveBath);
    _room->customerUnit = _unit;
    // Remembered as the point by the door that GoToDoor walks back to.
    _initPosition = _room->CustomerPosition();
    // From here on tweens move the transform directly, so the agent must not steer it as well.
    if (auto* agent = view->Agent()) {
        agent->ResetPath();
        agent->SetEnabled(false);
    }
    view->PlayAnimation(AnimationType::Jump);
    view->transform()->LookAt(_room->CustomerBathPosition());
    Jump(_room->CustomerJumpPosition(), 1.0f, &UnitInRoomState::OnInBath);
}

void UnitInRoomState::OnInBath() {
    auto* view = _unit->View();
    view->PlayAnimation(AnimationType::Swim);
    // The soak counts from the landing in the water.
    Move(_room->CustomerBathPosition(), 0.5f, &UnitInRoomState::OnInBath2);
}

void UnitInRoomState::OnInBath2() {
    After(kBathSeconds, &UnitInRoomState::AfterSoak);
}

// Either leaves the bath at once or falls asleep. The sleeping branch schedules no next step, so
// without the room's callback the guest would stay here.
void UnitInRoomState::AfterSoak() {
    if (!CheckRandomGoToSleep()) {
        LeaveBath();
        return;
    }
    auto* view = _unit->View();
    view->transform()->SetPosition(_room->CustomerBathPosition() + Platform::Vector3{0, 1, 0});
    view->PlayAnimation(AnimationType::Sleep);
    _unit->IsSleeping = true;
    _room->ShowSleepEffect(true);
    _room->ItemSleepController()->FireUnitSleep();
}

bool UnitInRoomState::CheckRandomGoToSleep() {
    if (!_room->ItemSleepController()) return false;
    // The random roll is made only once sleeping is unlocked.
    if (!_gameManager->CheckUnlockSleepCondition() || !_gameManager->RandomWithProbabilitySleep())
        return false;
    if (!_gameManager->Model->LoadHasShownClientSleepGuide()) {
        // The first sleeper of the save: the game screen shows where to wake him.
        auto* spot = _room->ItemSleepController();
        auto* view = spot ? spot->View() : nullptr;
        if (view && Game::UI::UIGameViewManager::IsInstanceValid())
            if (auto* screen =
                    Game::UI::UIGameViewManager::Instance()->GetViewByName<Game::UI::UIGameView>("GamePlay"))
                screen->UnclockClientSleepGuide(view->transform());
        // Saved even when the spot's view or the game screen was missing, so the guide is not held
        // over for the next sleeper.
        _gameManager->Model->SaveHasShownClientSleepGuide();
    }
    return true;
}

// Reached straight from AfterSoak by a guest that stays awake, or through the room's callback by a
// sleeper, so it resets the sleep flag for both.
void UnitInRoomState::LeaveBath() {
    // Woken by the room: the room's callback is spent.
    _room->UNIT_CONTINUE_AFTER_BATH = nullptr;
    _unit->IsSleeping = false;
    auto* view = _unit->View();
    view->PlayWalkAnimation();
    Move(_room->CustomerJumpPosition(), 0.5f, &UnitInRoomState::LeaveBathJump);
}

void UnitInRoomState::LeaveBathJump() {
    _unit->View()->PlayAnimation(AnimationType::Jump);
    // Both worlds land on the shower spot first; in world 2 a second, lower jump then carries the
    // guest from there to the bed.
    Jump(_room->PosTransAction(RoomController::kShowerSpot), 1.0f,
         _gameManager->Model->Hotel == 2 ? &UnitInRoomState::Bed : &UnitInRoomState::Shower);
}

void UnitInRoomState::Shower() {
    _unit->View()->PlayAnimation(AnimationType::Make);
    After(2.0f, &UnitInRoomState::GoToDoor);
}

void UnitInRoomState::Bed() {
    auto* view = _unit->View();
    view->PlayAnimation(AnimationType::Jump);
    Jump(_room->PosTransAction(RoomController::kBedSpot) + Platform::Vector3{0, 0.5f, 0}, 0.5f,
         &UnitInRoomState::OnBed);
}

void UnitInRoomState::OnBed() {
    _unit->View()->PlayAnimation(AnimationType::Sleep);
    After(3.0f, &UnitInRoomState::GoToDoor);
}

// Shower and bed meet again here. The turn to 180 degrees is fixed, while the walk's target is the
// position stored on entry.
void UnitInRoomState::GoToDoor() {
    auto* view = _unit->View();
    view->PlayWalkAnimation();
    view->transform()->SetEulerAngles({0, 180, 0});
    Move(_initPosition, 0.5f, &UnitInRoomState::WaitToLeaveRoom);
}

void UnitInRoomState::WaitToLeaveRoom() {
    RoomController* room = _room;
    // The tip: the stay fee times the tip skill, rounded up.
    const double tipSkill = Game::LevelServices::SkillBuffs->TipIncome();
    const long long tip = static_cast<long long>(std::ceil(static_cast<double>(room->StayFee()) * tipSkill));
    // FeesPaid grows by what the cash really gained, not by the tip: with cash 5 below INT_MAX and
    // a tip of 10, both rise by 5.
    const int before = room->Model.Cash;
    room->Model.Cash = SaturatingAdd(room->Model.Cash, tip);
    room->FeesPaid += room->Model.Cash - before;
    room->Model.SetChanged();
    _gameManager->Model->SavePlaceCash(room->Model.ID, room->Model.Cash);
    // Guest and room are unlinked before the switch, so the Dispose it triggers sees that the room
    // is no longer this guest's and leaves it alone.
    _gameManager->CustomerRoomMap().erase(_unit);
    room->customerUnit = nullptr;
    room->UNIT_CONTINUE_AFTER_BATH = nullptr;
    const bool vip = room->HasVIP();
    UnitController& unit = *_unit;
    GameManager& gameManager = *_gameManager;
    const LevelView* levelView = _levelView;
    // From here this state may be gone: only the locals above are used.
    if (unit.haveRequest) {
        unit.haveRequest = false;
        unit.SwitchToState(
            std::make_unique<UnitWalkToRemoveState>(UnitWalkToRemoveState::ExitPosition(levelView, unit)));
    } else {
        GoToNextPlace(unit, gameManager, levelView);
    }
    // Told last, when the guest already has its next state and the room no longer points to it.
    room->GuestLeft(vip);
}

void UnitInRoomState::GoToNextPlace(UnitController& unit, GameManager& gameManager,
                                    const LevelView* /*levelView*/, bool firstRoll) {
    // The stations' road makes both rolls and walks the guest out when no station takes it.
    if (firstRoll)
        UnitStationRoad::ChooseNextPlace(unit, gameManager);
    else
        UnitStationRoad::SecondRoll(unit, gameManager);
}

void UnitInRoomState::Dispose() {
    // Ending the token first turns every wrapped step into a no-op, including the copy the room
    // may hold.
    _life.reset();
    for (auto& tween : _pending)
        if (tween && tween->IsPlaying()) tween->Kill();
    _pending.clear();
    // Cleared only while the room still belongs to this guest, so another guest's callback is not
    // wiped.
    if (_room && _room->customerUnit == _unit && _room->UNIT_CONTINUE_AFTER_BATH)
        _room->UNIT_CONTINUE_AFTER_BATH = nullptr;
}

}  // namespace Game::Level::Unit
