/*
 * Runs the VIP's visit as a chain of states: hidden until his interval is over, a walk to the
 * waiting place, the wait, a walk to the room, the bath, and a walk out to hidden again. The walk
 * state serves every leg and is given the state that follows it. Ticks drive the walks and
 * countdowns, while tweens and delayed calls drive the bath and the first entrance. Such callbacks
 * hold a weak token of their state, which Dispose drops, so a late one does nothing.
 */
#include "game/level/characters/vip/VIPStates.h"

#include <climits>
#include <cmath>

#include "game/core/config/FirebaseManager.h"
#include "game/core/level/LevelServices.h"
#include "game/core/util/OrlUtil.h"
#include "game/hud/ShadowCtr.h"
#include "game/hud/TutorialCtl.h"
#include "game/hud/TutorialSteps.h"
#include "game/hud/UIGameViewManager.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/characters/guests/SpawnSpot.h"
#include "game/level/places/entities/PlaceCamera.h"
#include "game/level/places/rooms/RoomController.h"
#include "game/services/GlobalEffectManager.h"
#include "kit/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::Level {

using Brisko::Analytics::FirebaseManager;
using Brisko::Analytics::RemoteConfigKey;
using Platform::Vector3;
using Platform::Tweening::Ease;
using Platform::Tweening::TweenManager;

namespace {

int RemoteInt(RemoteConfigKey key, int fallback) {
    return FirebaseManager::Instance().GetIntConfig(key, fallback);
}

// The VIP comes in only while the play screen is the one on top (not the room-upgrade view).
bool GamePlayOnTop() {
    // With no view manager, or with no view named yet, the play screen counts as being on top.
    if (!Game::UI::UIGameViewManager::IsInstanceValid()) return true;
    const std::string& shown = Game::UI::UIGameViewManager::Instance()->GetCurrentView();
    return shown.empty() || shown == "GamePlay";
}

void SetActive(Platform::Component* c, bool active) {
    if (c) c->gameObject()->SetActive(active);
}

// The VIP comes out at a spawn place clear of the guests coming in there.
void Appear(Game::Level::Unit::UnitView* unit, Vector3 spawn) {
    if (!unit) return;
    // He is placed before he is made active, so he does not show for a moment at his old position.
    unit->transform()->SetPosition(Game::Level::Unit::FreeSpawnSpot(spawn, unit));
    SetActive(unit, true);
}

int SaturatingAdd(int a, long long b) {
    // The sum is taken in 64 bits so that the limits can be tested before narrowing: INT_MAX plus
    // 5 gives INT_MAX instead of overflowing.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

// The VIP brings the reward himself.
bool OpenRewardPopup(VIPController::PopupClosed onClose) {
    return VIPController::RewardPopup->Open(BonusViewType::VIPCustomer, std::move(onClose));
}

}  // namespace

// ---- shared ----

CameraController* VIPState::Camera() const {
    if (auto* camera = _gameView ? _gameView->CameraController() : nullptr) return camera;
    return PlaceCamera::Camera();
}

Vector3 VIPState::SpawnPosition() const {
    auto* spawn = _levelView ? _levelView->UnitSpawnPoint() : nullptr;
    return spawn ? spawn->position() : _vip->InitialPosition;
}

Vector3 VIPState::WaitPosition() const {
    auto* view = _vip->View();
    auto* wait = view ? view->WaitPos() : nullptr;
    return wait ? wait->position() : _vip->InitialPosition;
}

// ---- hidden ----

void VIPHiddenState::Initialize() {
    _interval = 0;
    if (auto* u = _vip->UnitView()) {
        // The figure waits inactive at the spawn place, out of the level's way until an entrance
        // begins.
        u->transform()->SetPosition(SpawnPosition());
        SetActive(u, false);
    }
    if (auto* view = _vip->View()) SetActive(view->ItemBuyUpdateView(), false);
    _timer->ONE_SECOND_TICK() += {this, &VIPHiddenState::WaitToWalkIn};
    _gameManager->PROGRESS_CHANGED() += {this, &VIPHiddenState::OnProgressChange};
}

void VIPHiddenState::Dispose() {
    _timer->ONE_SECOND_TICK() -= {this, &VIPHiddenState::WaitToWalkIn};
    _gameManager->PROGRESS_CHANGED() -= {this, &VIPHiddenState::OnProgressChange};
    // A delayed entrance still waiting is cancelled here, or it would fire after the ordinary
    // entrance had already begun.
    for (auto& t : _pending)
        if (t) t->Kill();
    _pending.clear();
    _life.reset();
}

void VIPHiddenState::WaitToWalkIn() {
    auto& model = *_gameManager->Model;
    // In hotel 1 the seconds do not start counting until progress reaches the unlock value, 33 by
    // default; in other hotels they count from the first tick.
    if (model.Hotel == 1 && model.LoadProgress() < RemoteInt(RemoteConfigKey::vip_unlock, 33)) return;
    _interval += 1;
    if (_interval < static_cast<float>(RemoteInt(RemoteConfigKey::vip_interval, 300))) return;
    // The count is kept while another screen is on top, so once the interval is over he enters on
    // the first tick that finds the play screen back.
    if (!GamePlayOnTop()) return;
    Appear(_vip->UnitView(), SpawnPosition());
    _vip->SwitchToState(
        std::make_unique<VIPWalkState>(WaitPosition(), std::make_unique<VIPWaitState>(), false, false));
}

void VIPHiddenState::OnProgressChange(int progress) {
    auto& model = *_gameManager->Model;
    // The shown first entrance belongs to hotel 1 before any prestige reset, at the moment
    // progress equals the unlock value. It does not wait for the interval that WaitToWalkIn
    // counts.
    if (progress != RemoteInt(RemoteConfigKey::vip_unlock, 33) || model.Hotel != 1 ||
        model.GetPrestigeResetTimes(1) != 0)
        return;
    PollEntrance();
}

// One frame at a time until the play screen is on top, then a second more.
void VIPHiddenState::PollEntrance() {
    if (!GamePlayOnTop()) {
        _pending.push_back(
            TweenManager::Instance().DelayedCall(0, Step(&VIPHiddenState::PollEntrance), true));
        return;
    }
    _pending.push_back(
        TweenManager::Instance().DelayedCall(1.0f, Step(&VIPHiddenState::FirstEntrance), true));
}

Platform::Tweening::TweenCallback VIPHiddenState::Step(void (VIPHiddenState::*step)()) {
    // The token is tested before anything else because the callback may outlive the state, and
    // reading _vip through a destroyed state would be invalid. The second test drops a callback
    // whose state is no longer the current one.
    std::weak_ptr<int> life = _life;
    return [this, life, step] {
        if (life.expired() || _vip->CurrentState() != this) return;
        (this->*step)();
    };
}

void VIPHiddenState::FirstEntrance() {
    Appear(_vip->UnitView(), SpawnPosition());
    // Differs from the ordinary entrance in the last argument alone: the camera follows him, and
    // the end of the walk starts the tutorial step.
    _vip->SwitchToState(
        std::make_unique<VIPWalkState>(WaitPosition(), std::make_unique<VIPWaitState>(), false, true));
}

// ---- walk ----

VIPWalkState::VIPWalkState(Vector3 endPosition, std::unique_ptr<VIPState> nextState, bool dropMoney,
                           bool camFollow)
    : _endPosition(endPosition),
      _nextState(std::move(nextState)),
      _dropMoney(dropMoney),
      _camFollow(camFollow) {}

void VIPWalkState::Initialize() {
    // Read again for every walk, so a changed remote value takes effect from his next leg.
    _vip->Model().WalkSpeed = FirebaseManager::Instance().GetFloatConfig(RemoteConfigKey::vip_movespd, 2.0f);
    if (auto* u = _vip->UnitView()) {
        u->Walk(0);
        if (auto* agent = u->Agent()) {
            agent->SetEnabled(true);
            agent->speed = _vip->Model().WalkSpeed;
            // A refused destination leaves the agent without a path, and OnTick then moves him in
            // a straight line.
            if (!agent->SetDestination(_endPosition)) agent->ResetPath();
        }
        // The first VIP's entrance is shown: the rig follows him until his walk ends.
        if (_camFollow)
            if (auto* camera = Camera()) camera->ForceGoToTarget(u->transform(), false);
    }
    _timer->TICK() += {this, &VIPWalkState::OnTick};
    _timer->HALF_SECOND_TICK() += {this, &VIPWalkState::OnHalfSecondTick};
}

void VIPWalkState::Dispose() {
    // Placed in Dispose and not in the arrival, so the camera is released even when the shown
    // entrance is cut short.
    if (_camFollow) {
        if (auto* tutorial =
                Game::UI::TutorialCtl::IsInstanceValid() ? Game::UI::TutorialCtl::Instance() : nullptr)
            tutorial->EnableTutorialAsync(static_cast<int>(Game::UI::TutorialSteps::TutVIP));
        if (auto* camera = Camera()) camera->SetAutoZoomOut(true);
        _vip->FireVipHandTut();
    }
    _timer->TICK() -= {this, &VIPWalkState::OnTick};
    _timer->HALF_SECOND_TICK() -= {this, &VIPWalkState::OnHalfSecondTick};
}

void VIPWalkState::OnTick() {
    auto* u = _vip->UnitView();
    // Without a figure there is nothing to move; the walk counts as finished so that the visit
    // still goes on to its next state.
    if (!u) {
        OnReachDistance();
        return;
    }
    const Vector3 p = u->transform()->position();
    const float reach = _config ? _config->DefaultDistanceTarget : 0.2f;
    const float d = Vector3::Distance(p, _endPosition);
    if (d <= reach) {
        OnReachDistance();
        return;
    }
    // Off the walkable grid (or with no agent) he goes straight: a VIP never stands stuck.
    auto* agent = u->Agent();
    if (!agent || !agent->enabled() || !agent->hasPath()) {
        const float step = _vip->Model().WalkSpeed * static_cast<float>(_timer->DeltaTime());
        // Arrival was tested above, so d is greater than zero by the time it divides.
        const Vector3 dir = (_endPosition - p) * (1.0f / d);
        // At speed 2 a frame of 0.05 s moves him 0.1. A long frame of 0.5 s would move him 1.0;
        // with 0.6 left he is put exactly on the end instead of past it, and the next tick reports
        // the arrival.
        u->transform()->SetPosition(step >= d ? _endPosition : p + dir * step);
    }
}

void VIPWalkState::OnReachDistance() {
    if (auto* u = _vip->UnitView())
        if (auto* agent = u->Agent()) {
            // The path is cleared while the agent is still enabled; after that the agent no longer
            // steers, and the next state may move the figure by itself.
            agent->ResetPath();
            agent->SetEnabled(false);
        }
    // The next state is moved out, so a walk can hand over just once, and this has to stay the
    // last step.
    _vip->SwitchToState(std::move(_nextState));
}

void VIPWalkState::OnHalfSecondTick() {
    // One note each half second up to 30 covers the first 15 seconds; a longer walk goes on
    // without dropping more.
    if (!_dropMoney || _cashDrop >= 30) return;
    _cashDrop += 1;
    _vip->FireDropMoney(Orl::OrlUtil::GetCashVipAdsAmount());
}

// ---- wait ----

void VIPWaitState::Initialize() {
    _interval = 0;
    auto* view = _vip->View();
    if (auto* u = _vip->UnitView()) {
        if (auto* wait = view ? view->WaitPos() : nullptr)
            u->transform()->SetEulerAngles(wait->eulerAngles());
        u->PlayAnimation(view ? view->UnitAnimationType() : AnimationType::Idle);
    }
    if (view) SetActive(view->ItemBuyUpdateView(), true);
    _vip->ItemBuyUpdate()->PLAYER_ON_ITEM() += {this, &VIPWaitState::PlayerOnItem};
    _onItemSubscribed = true;
    ResumeCountdown();
    _vip->FireWait(true);
    // From here the spot takes part in the game manager's item search, so the player standing on
    // it can reach PlayerOnItem.
    _gameManager->AddItem(_vip->ItemBuyUpdate());
    // The game screen's VIP button pans here while he waits.
    if (auto* camera = Camera())
        if (auto* u = _vip->UnitView())
            camera->SetPreDefinedTarget(PreDefinedTargetName::VIP, u->transform());
}

void VIPWaitState::ResumeCountdown() {
    // A second subscription would count two seconds for every tick. The elapsed time is not reset
    // here: a popup refused after 50 of the 180 seconds leaves him 130.
    if (_counting) return;
    _counting = true;
    _timer->ONE_SECOND_TICK() += {this, &VIPWaitState::WaitOverWalkOut};
}

void VIPWaitState::Dispose() {
    _vip->ItemBuyUpdate()->PLAYER_ON_ITEM() -= {this, &VIPWaitState::PlayerOnItem};
    // Removed even if the countdown is already stopped, as it is when a granted popup ends the
    // wait.
    _timer->ONE_SECOND_TICK() -= {this, &VIPWaitState::WaitOverWalkOut};
    _counting = false;
    if (auto* view = _vip->View()) SetActive(view->ItemBuyUpdateView(), false);
    _vip->FireWait(false);
    // Taken out of the search together with hiding the spot, since the item itself lives on in the
    // controller for his next visit.
    _gameManager->RemoveItem(_vip->ItemBuyUpdate());
    if (auto* camera = Camera()) camera->RemovePreDefinedTarget(PreDefinedTargetName::VIP);
    // A popup still open answers nobody now.
    _vip->SetPopupOpen(false);
    _life.reset();
    if (auto* tutorial =
            Game::UI::TutorialCtl::IsInstanceValid() ? Game::UI::TutorialCtl::Instance() : nullptr)
        tutorial->HideTutorialAsync(static_cast<int>(Game::UI::TutorialSteps::TutVIP));
}

void VIPWaitState::WaitOverWalkOut() {
    _interval += 1;
    // The count goes up before it is reported: of 180 seconds the first tick reports 179, and the
    // last reports 0 and sends him out in the same call.
    _vip->FireTimerWaitRun(kWaitSeconds - static_cast<int>(_interval));
    if (_interval >= kWaitSeconds)
        _vip->SwitchToState(std::make_unique<VIPWalkState>(SpawnPosition(),
                                                           std::make_unique<VIPHiddenState>(), false, false));
}

void VIPWaitState::PlayerOnItem(ItemController*) {
    if (_vip->IsPopupOpen()) return;
    if (auto* player = _gameManager->Player.get()) player->Pause();
    if (auto* fx = Game::Services::GlobalEffectManager::Instance())
        fx->VibrateHaptic(Game::Services::VibrateType::MoneyOut);
    // The countdown stops while the popup is open, so he does not walk off before the player has
    // answered.
    _timer->ONE_SECOND_TICK() -= {this, &VIPWaitState::WaitOverWalkOut};
    _counting = false;
    // The spot stays out of the search while the popup decides.
    _gameManager->RemoveItem(_vip->ItemBuyUpdate());
    // Set before the popup opens, because the answer may come during the call itself and
    // OnPopupClosed drops an answer that finds the flag down.
    _vip->SetPopupOpen(true);
    std::weak_ptr<int> life = _life;
    VIPController* vip = _vip;
    const bool shown = OpenRewardPopup([vip, life, this](bool success, bool gems) {
        // The answer counts only while this very wait is still on.
        if (life.expired() || vip->CurrentState() != this) return;
        OnPopupClosed(success, gems);
    });
    // A popup that did not open and gave no answer is treated as refused. The token comes first,
    // since an answer given during the call may already have ended this state; an open flag still
    // set shows that no answer has come.
    if (!shown && !life.expired() && _vip->CurrentState() == this && _vip->IsPopupOpen()) {
        Game::Log::Error("[VIPWaitState] The reward popup could not be shown; the VIP keeps waiting");
        OnPopupClosed(false, false);
    }
}

void VIPWaitState::OnPopupClosed(bool success, bool) {
    // The first answer clears the flag, so a second one for the same popup is ignored.
    if (!_vip->IsPopupOpen()) return;
    _vip->SetPopupOpen(false);
    if (success) {
        // Welcome switches to another state, so nothing of this wait may be touched after it.
        _vip->Welcome();
        return;
    }
    // Refused: the spot returns to the search and the countdown goes on from where it stopped.
    _gameManager->AddItem(_vip->ItemBuyUpdate());
    ResumeCountdown();
}

// ---- in the room ----

Platform::Tweening::TweenCallback VIPInRoomState::Step(void (VIPInRoomState::*step)()) {
    std::weak_ptr<int> life = _life;
    return [this, life, step] {
        // Besides the two tests of the hidden state's Step, this asks for the figure, which lets
        // the bath steps use UnitView() without testing it themselves.
        if (life.expired() || _vip->CurrentState() != this || !_vip->UnitView()) return;
        (this->*step)();
    };
}

void VIPInRoomState::After(float seconds, void (VIPInRoomState::*step)()) {
    // Delayed calls and tweens alike go into _pending, so that Dispose can stop whatever part of
    // the bath is under way.
    _pending.push_back(TweenManager::Instance().DelayedCall(seconds, Step(step), true));
}

void VIPInRoomState::Jump(Vector3 to, void (VIPInRoomState::*then)()) {
    // One hop of height 1 over 0.7 s; the next step starts when it lands.
    auto tween = Platform::Tweening::DOJump(_vip->UnitView()->LocalTransform(), to, 1.0f, 1, 0.7f);
    tween->SetEase(Ease::Flash).SetUpdate(true).OnComplete(Step(then));
    _pending.push_back(tween);
}

void VIPInRoomState::Move(Vector3 to, float seconds, void (VIPInRoomState::*then)()) {
    auto tween = Platform::Tweening::DOMove(_vip->UnitView()->LocalTransform(), to, seconds);
    tween->SetEase(Ease::Flash).SetUpdate(true);
    // An empty step is allowed and gives a motion that nothing follows.
    if (then) tween->OnComplete(Step(then));
    _pending.push_back(tween);
}

void VIPInRoomState::Rotate(Vector3 euler, float seconds) {
    auto tween = Platform::Tweening::DOLocalRotate(_vip->UnitView()->LocalTransform(), euler, seconds);
    tween->SetEase(Ease::Flash).SetUpdate(true);
    _pending.push_back(tween);
}

void VIPInRoomState::SetShadow(bool show) {
    auto* u = _vip->UnitView();
    auto* shadow = u ? u->GetComponentInChildren<Game::UI::ShadowCtr>() : nullptr;
    if (!shadow) return;
    // Remembered so that Dispose can bring the shadow back; without a shadow on the figure the
    // flag stays as it was.
    _shadowHidden = !show;
    if (show)
        shadow->Show(0.2f);
    else
        shadow->Hide(0.2f);
}

void VIPInRoomState::Initialize() {
    _room = _vip->FindVIPRoom();
    auto* u = _vip->UnitView();
    // Nothing of the bath has been prepared at this point, so he can be sent out at once, and
    // without dropping cash.
    if (!_room || !u) {
        Game::Log::Error("[VIPInRoomState] No room number 0 or no figure; the VIP walks out");
        _vip->SwitchToState(std::make_unique<VIPWalkState>(SpawnPosition(),
                                                           std::make_unique<VIPHiddenState>(), false, false));
        return;
    }
    // He bathes in a clean room: one waiting for cleaning is made ready for him at once.
    _room->SetRoomClean();
    _room->HasVIP(true);
    // The place of the body within the figure, taken before the first jump moves it. The flag
    // tells Dispose that there is a place to restore, which is not so after the early exit above.
    _initLocalPosition = u->LocalTransform()->localPosition();
    _initialized = true;
    _initPosition = _room->CustomerPosition();
    if (auto* agent = u->Agent()) {
        agent->ResetPath();
        agent->SetEnabled(false);
    }
    _jumpPoint = _room->CustomerJumpPosition();
    SetShadow(false);
    u->PlayAnimation(AnimationType::Jump);
    // From here each step starts the next: jump 0.7 s, sink 1, soak 6, rise 0.2, jump out 0.7 and
    // walk to the shower 1, which is 9.6 s in all before AtShower begins the wait to leave.
    Jump(_jumpPoint, &VIPInRoomState::InBath);
}

void VIPInRoomState::InBath() {
    Rotate({0, 180, 0}, 1.0f);
    _vip->UnitView()->PlayAnimation(AnimationType::Swim);
    // He sinks one unit below the jump point while the turn runs over the same second.
    Move(_jumpPoint - Vector3{0, 1, 0}, 1.0f, &VIPInRoomState::Soak);
}

void VIPInRoomState::Soak() {
    After(6.0f, &VIPInRoomState::OutOfBath);
}

void VIPInRoomState::OutOfBath() {
    _vip->UnitView()->PlayAnimation(AnimationType::Walk);
    // Back up to the jump point, so the jump out starts from the height where the jump in ended.
    Move(_jumpPoint, 0.2f, &VIPInRoomState::JumpOut);
}

void VIPInRoomState::JumpOut() {
    _vip->UnitView()->PlayAnimation(AnimationType::Jump);
    Jump(_initPosition, &VIPInRoomState::ToShower);
}

void VIPInRoomState::ToShower() {
    auto* u = _vip->UnitView();
    u->PlayAnimation(AnimationType::Walk);
    SetShadow(true);
    Rotate({0, 0, 0}, 0.5f);
    // The whole figure walks on to the shower, on a tween as a guest does in its room.
    auto tween =
        Platform::Tweening::DOMove(u->transform(), _room->PosTransAction(RoomController::kShowerSpot), 1.0f);
    tween->SetEase(Ease::Flash).SetUpdate(true);
    _pending.push_back(tween);
    // The walk tween has no follow-up of its own; a delay of the same 1 s starts the shower, so
    // the two durations must be changed together.
    After(1.0f, &VIPInRoomState::AtShower);
}

void VIPInRoomState::AtShower() {
    _vip->UnitView()->PlayAnimation(AnimationType::Make);
    WaitToLeaveRoom();
}

void VIPInRoomState::WaitToLeaveRoom() {
    After(kLeaveDelayMs / 1000.0f, &VIPInRoomState::Leave);
}

void VIPInRoomState::Leave() {
    // The tip: the room's stay fee at this moment, times the tip skill, rounded up.
    const double tipSkill = Game::LevelServices::SkillBuffs->TipIncome();
    // A fee of 45 with a tip skill of 1.5 gives 67.5, which is rounded up to 68.
    const long long tip = static_cast<long long>(std::ceil(static_cast<double>(_room->StayFee()) * tipSkill));
    // The tip joins the cash already lying in the room and stops at the largest int instead of
    // wrapping to a negative amount.
    _room->Model.Cash = SaturatingAdd(_room->Model.Cash, tip);
    _room->Model.SetChanged();
    _room->HasVIP(false);
    // Saved after the tip is added, so the stored amount is the room's whole cash and not the tip
    // alone.
    _gameManager->Model->SavePlaceCash(_room->Model.ID, _room->Model.Cash);
    _vip->SwitchToState(
        std::make_unique<VIPWalkState>(SpawnPosition(), std::make_unique<VIPHiddenState>(), true, false));
}

void VIPInRoomState::Dispose() {
    // Tweens left running would go on pulling the figure about while the next state walks him.
    for (auto& t : _pending)
        if (t) t->Kill();
    _pending.clear();
    _life.reset();
    // A bath cut short must not leave him shadowless on his next visit.
    if (_shadowHidden) SetShadow(true);
    if (auto* u = _vip->UnitView()) {
        // Keeps his heading and clears any tilt, so he walks out upright.
        u->transform()->SetLocalEulerAngles({0, u->transform()->localEulerAngles().y, 0});
        // His body goes back onto his figure; a figure whose root bathes keeps the place his bath
        // left him (setting it back would snap him from the shower to the door).
        if (_initialized && u->LocalTransform() != u->transform())
            u->LocalTransform()->SetLocalPosition(_initLocalPosition);
    }
}

}  // namespace Game::Level
