/*
 * Runs the player's state machine together with two timed buffs, speed and carry. A buff has two
 * halves that callers set separately, its remaining seconds and its effect; the countdown methods
 * wear the seconds down and undo the effect on the first call that finds none left. Dispose saves
 * the time still left, and the Resume methods read it back, clear the saved text and start the
 * buff again. The view is held by a handle and may go first, so methods check it before use.
 */
#include "game/level/characters/PlayerController.h"

#include <algorithm>
#include <limits>

#include "game/core/config/ConfigManager.h"
#include "game/core/config/FirebaseManager.h"
#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/core/level/LevelServices.h"
#include "game/core/model/GameModel.h"
#include "game/level/characters/player/PlayerAutoStates.h"
#include "game/level/characters/player/PlayerIdleState.h"
#include "game/level/characters/player/PlayerItemState.h"
#include "game/level/characters/player/PlayerPauseState.h"
#include "game/level/characters/player/PlayerWalkRayCastState.h"
#include "game/level/characters/player/PlayerWalkState.h"
#include "game/level/places/entities/PurchaseProgress.h"
#include "game/liveops/LiveOpsManager.h"
#include "kit/core/Log.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

namespace {
// Clamps to what an int can hold: -5 becomes 0, and 3000000000 becomes 2147483647, which
// SetRemainBuffTimeSeconds takes as permanent.
int Saturate(long long seconds) {
    return static_cast<int>(std::clamp<long long>(seconds, 0, std::numeric_limits<int>::max()));
}
// "a_b" with two whole numbers, none otherwise.
std::optional<std::pair<int, int>> ParseBuff(const std::string& text) {
    // "3_120" gives 3 and 120; "3" and "3_120_1" fail the count check.
    auto parts = PurchaseProgress::Parse(text);
    if (!parts || parts->size() != 2) return std::nullopt;
    return std::pair{(*parts)[0], (*parts)[1]};
}
}  // namespace

PlayerController::PlayerController(PlayerView* view, Injection::Context& context) : _view(view) {
    // The player gets a child context of its own. The controller and the injector are installed in
    // it before the state manager is injected, so that what the states ask for can already be
    // found.
    _context = std::make_unique<Injection::Context>(&context);
    _context->InstallByType<PlayerController>(this);
    _injector = std::make_shared<Injection::Injector>(*_context);
    _context->Install(_injector);
    _injector->Inject(&_stateManager);
    _gameManager = context.TryGet<GameManager>();
    // Must come before the next line, which reads the _normalSpeed it sets. The skill factor is
    // not in this first speed; with no buff running, BackToNormalSpeed brings it in on the first
    // countdown call.
    SetPlayerSpeed();
    Model.WalkSpeed = _normalSpeed;
    if (auto* config = context.TryGet<Game::Config::GameConfig>())
        Model.RotateSpeed = config->PlayerRotationSpeed;
    if (view && _gameManager) {
        _gameManager->ON_CHANGE_SKIN() += {view, &PlayerView::SwitchSkin};
        _skinListener = view;
        view->SwitchSkin(
            static_cast<Unit::SkinName>(_gameManager->Model->LoadCurrentSkins(Orl::Config::SkinTypes::Host)));
    }
    if (view) view->ShowUnlockWithGemOption(false, nullptr);
    if (Game::LiveOps::LiveOpsManager::IsInstanceValid()) {
        Game::LiveOps::LiveOpsManager::Instance()->ON_UPDATE_LIVEOPS() +=
            {this, &PlayerController::SetLiveOpsEffect};
        _liveOpsListening = true;
    }
}

PlayerController::~PlayerController() {
    Dispose();
}

void PlayerController::ShowUIUnlockGem(ItemController* spot, bool unlocked) {
    auto* view = View();
    if (!spot || !view || !_gameManager || spot->EntityType == Orl::EntityType::Area) return;
    if (!_gameManager->Model->LoadFirstTimeHasGem()) return;
    // Asking for 1 cash tests for an empty wallet: the gem option shows only for a locked spot
    // when the player has no cash at all, and is hidden otherwise.
    const bool show = !unlocked && !_gameManager->IsEnoughResource(Orl::OrlItem(Orl::OrlItemType::Cash, 1));
    view->ShowUnlockWithGemOption(show, spot);
}

void PlayerController::Pause() {
    SwitchToState(std::make_unique<PlayerPauseState>());
}

void PlayerController::StartAutoPlay() {
    SwitchToState(std::make_unique<PlayerAutoState>());
}

void PlayerController::StopAutoPlay() {
    if (!IsAutoPlaying()) return;
    // The agent is switched off before the idle state takes over, so it does not go on steering
    // the player along the automatic route.
    if (auto* v = View())
        if (auto* agent = v->Agent()) agent->SetEnabled(false);
    SwitchToState(std::make_unique<PlayerIdleState>());
}

bool PlayerController::IsAutoPlaying() const {
    auto* s = _stateManager.Current();
    return dynamic_cast<const PlayerAutoState*>(s) || dynamic_cast<const PlayerAutoTaskState*>(s);
}

bool PlayerController::IsPlayerItemState() const {
    return dynamic_cast<PlayerItemState*>(_stateManager.Current()) != nullptr;
}

bool PlayerController::IsPlayerWalkState() const {
    auto* s = _stateManager.Current();
    // Compares exact types, so a state derived from either walk state does not count, unlike the
    // casts above. The null check must come first, as typeid of a null dereference throws.
    return s && (typeid(*s) == typeid(PlayerWalkState) || typeid(*s) == typeid(PlayerWalkRayCastState));
}

void PlayerController::SetPlayerSpeed() {
    _normalSpeed = Brisko::Analytics::FirebaseManager::Instance().GetFloatConfig(
        Brisko::Analytics::RemoteConfigKey::character_movespd, 5.0f);
    // Written as a negated test so that NaN falls back to 5 as well as zero and negative values.
    // The buffed speed is then 7.5.
    if (!(_normalSpeed > 0)) _normalSpeed = 5.0f;
    _buffedSpeed = _normalSpeed * 1.5f;
}

Orl::Config::MountType PlayerController::GetMountTypeFromIndex() const {
    auto* view = _view.Get();
    if (!view) return Orl::Config::MountType::None;
    // An index the mount table does not know is no mount at all.
    auto* row = Orl::Config::ConfigManager::ConfigMount.GetById(view->mountIdx);
    return row ? row->Type : Orl::Config::MountType::None;
}

float PlayerController::MoveSpd() {
    // A factor of zero or less would stop the player or walk him backwards, so it counts as 1.
    const float f = Game::LevelServices::SkillBuffs->MoveSpdFactor();
    return f > 0 ? f : 1.0f;
}

void PlayerController::GetBuffedSpeed() {
    // With a normal speed of 5 and a skill factor of 1.2 this gives 1.2 * 7.5 = 9. No time is set
    // here: without remaining seconds or the permanent flag, the next countdown call ends the
    // buff.
    Model.WalkSpeed = MoveSpd() * _buffedSpeed;
    if (auto* v = _view.Get()) v->ChangeBuffState(GetMountTypeFromIndex());
    SwitchToState(std::make_unique<PlayerIdleState>());
}

void PlayerController::GetBuffedSpeedUnicornOnly() {
    Model.WalkSpeed = MoveSpd() * _buffedSpeed;
    if (auto* v = _view.Get()) {
        // A mount already shown is taken off first, so the two buff looks do not overlap.
        if (v->mountType != Orl::Config::MountType::None) v->ChangeBuffState(Orl::Config::MountType::None);
        v->ChangeBuffStateUnicornOnly();
    }
    SwitchToState(std::make_unique<PlayerIdleState>());
}

void PlayerController::BackToNormalSpeed() {
    const float normal = MoveSpd() * _normalSpeed;
    // Exact comparison works because the stored speed came from this same product. It makes the
    // repeated calls from the countdown do nothing until the factor changes; without it each one
    // would force the walk state again.
    if (Model.WalkSpeed == normal) return;
    Model.WalkSpeed = normal;
    if (auto* v = _view.Get()) v->ChangeBuffState(Orl::Config::MountType::None);
    SwitchToState(std::make_unique<PlayerWalkState>());
}

void PlayerController::SetRemainBuffTimeSeconds(long long seconds) {
    // The largest time is the permanent buff (a premium entitlement): from then on no later grant,
    // shorter or added, and no countdown ends it.
    if (Saturate(seconds) == std::numeric_limits<int>::max()) _permanentSpeedBuff = true;
    // Once the flag is set the argument no longer matters: a later grant of 60 seconds still
    // stores the largest int.
    _remainBuffTime = _permanentSpeedBuff ? std::numeric_limits<int>::max() : Saturate(seconds);
}
void PlayerController::SetRemainBuffCarryTime(long long seconds) {
    _remainBuffCarryTime = Saturate(seconds);
}

void PlayerController::GetBuffedCarry(int multiplier) {
    // Clamped so that a multiplier of 0 or less cannot leave the player unable to carry. The
    // caller must also set the carry time, or the next countdown call puts this back to 1.
    _buffCarryMultiplier = std::max(1, multiplier);
    if (multiplier > 1)
        if (auto* v = _view.Get()) v->ShowBuffCarryEffect();
}
void PlayerController::BackToNormalCarry() {
    _buffCarryMultiplier = 1;
    if (auto* v = _view.Get()) v->HideBuffCarryEffect();
}

void PlayerController::SetLiveOpsEffect(bool hasLiveOps) {
    auto* view = _view.Get();
    auto* container = view ? view->LiveOpsEffectContainer() : nullptr;
    // The child count keeps the effect single: the event may be raised again, and a container that
    // already holds something is left alone.
    if (!hasLiveOps || !container || container->childCount() > 0) return;
    if (!Game::LiveOps::LiveOpsManager::IsInstanceValid()) return;
    if (auto tmpl = Game::LiveOps::LiveOpsManager::Instance()->LiveOpsCatchingEffectPrefab.Get())
        Platform::Object::Instantiate(*tmpl, container);
}

void PlayerController::BuffSpeedTimerCountDown() {
    if (_permanentSpeedBuff) return;
    // Run every second while no buff runs: this is also what brings a new skill level's speed in.
    if (_remainBuffTime <= 0) {
        BackToNormalSpeed();
        return;
    }
    // With 1 second left this reaches 0 and still fires the timer event; the speed itself drops on
    // the following call.
    --_remainBuffTime;
    FireTimerBuffSpeed();
}

void PlayerController::BuffCarryTimerCountDown() {
    if (_remainBuffCarryTime <= 0) {
        BackToNormalCarry();
        return;
    }
    --_remainBuffCarryTime;
    FireTimerBuffCarry();
}

void PlayerController::SaveBuffSpeedData() {
    if (_remainBuffTime <= 0 || !_gameManager) return;
    // A permanent buff is saved as the largest int, so resuming it through
    // SetRemainBuffTimeSeconds makes it permanent again.
    _gameManager->Model->SaveSpeedBuffData(_view ? _view->mountIdx : -1, _remainBuffTime);
}

void PlayerController::SaveBuffCarryData() {
    if (_remainBuffCarryTime <= 0 || !_gameManager) return;
    _gameManager->Model->SaveCarryBuffData(_buffCarryMultiplier, _remainBuffCarryTime);
}

void PlayerController::ResumeBuffSpeed() {
    if (!_gameManager) return;
    auto& model = *_gameManager->Model;
    const std::string text = model.LoadSpeedBuffData();
    if (text.empty()) return;
    auto buff = ParseBuff(text);
    // Cleared before the check, so unreadable text is reported once and not at every resume. A
    // good buff is written again by Dispose if time remains.
    model.ClearSpeedBuffData();
    if (!buff || buff->second <= 0) {
        Game::Log::Warning("[PlayerController] SpeedBuffData holds '" + text +
                           "', not a speed buff; cleared");
        return;
    }
    // The index must be in the view before GetBuffedSpeed, which looks the mount type up from it.
    if (auto* v = _view.Get()) v->mountIdx = buff->first;
    SetRemainBuffTimeSeconds(buff->second);
    GetBuffedSpeed();
}

void PlayerController::ResumeBuffCarry() {
    if (!_gameManager) return;
    auto& model = *_gameManager->Model;
    const std::string text = model.LoadCarryBuffData();
    if (text.empty()) return;
    auto buff = ParseBuff(text);
    model.ClearCarryBuffData();
    // A multiplier below 1 is refused here, whereas GetBuffedCarry would quietly raise it to 1.
    if (!buff || buff->second <= 0 || buff->first < 1) {
        Game::Log::Warning("[PlayerController] CarryBuffData holds '" + text +
                           "', not a carry buff; cleared");
        return;
    }
    SetRemainBuffCarryTime(buff->second);
    GetBuffedCarry(buff->first);
}

Platform::Vector3 PlayerController::GetPlayerPosition() const {
    auto* v = _view.Get();
    return v ? v->transform()->position() : Platform::Vector3{};
}

Platform::Vector3 PlayerController::GetInventoryPosition(int index) const {
    Platform::Vector3 base = GetPlayerPosition() + Platform::Vector3{0, 1, 0};
    if (auto* holder = InventoryHolder()) base = holder->position();
    // Items stack 0.4 apart: index 3 sits 1.2 above the holder, or 2.2 above the player's position
    // when there is no holder.
    return base + Platform::Vector3{0, 0.4f * static_cast<float>(index), 0};
}

bool PlayerController::CheckCollectCash() {
    const auto* pile = AutoPlay::NearestPileWithCash(CashPileData, GetPlayerPosition());
    // False means the state was left as it was, so the caller can try something else.
    if (!pile) return false;
    SwitchToState(std::make_unique<PlayerCollectCashState>(pile->controller, pile->view));
    return true;
}

bool PlayerController::CheckTakeRequest() {
    if (!_gameManager) return false;
    const auto choice = AutoPlay::FindRequest(*_gameManager);
    // The room alone decides whether there is a request; the guest is handed on unchecked.
    if (!choice.room) return false;
    SwitchToState(std::make_unique<PlayerTakeRequestState>(choice.guest, choice.room));
    return true;
}

Platform::Transform* PlayerController::InventoryHolder() const {
    auto* v = _view.Get();
    return v ? v->InventoryHolder() : nullptr;
}

void PlayerController::Dispose() {
    if (_disposed) return;
    if (_liveOpsListening && Game::LiveOps::LiveOpsManager::IsInstanceValid())
        Game::LiveOps::LiveOpsManager::Instance()->ON_UPDATE_LIVEOPS() -=
            {this, &PlayerController::SetLiveOpsEffect};
    _liveOpsListening = false;
    // Removed by the address it was added with, even when the view has gone first.
    if (_skinListener && _gameManager)
        _gameManager->ON_CHANGE_SKIN() -= {_skinListener, &PlayerView::SwitchSkin};
    _skinListener = nullptr;
    // Both saves come before the view is destroyed, since the speed buff's mount index is read
    // from it.
    SaveBuffSpeedData();
    SaveBuffCarryData();
    // The states end while the view still exists, so their cleanup can reach it.
    _stateManager.Dispose();
    _disposed = true;
    if (auto* view = _view.Get()) Platform::Object::Destroy(view->gameObject());
}

}  // namespace Game::Level
