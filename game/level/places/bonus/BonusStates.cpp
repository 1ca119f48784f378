/*
 * Gives each pick-up kind its own rules on top of the shared show and hide states: when it may
 * appear, what its start and jumps add, and what a taken bonus grants. A reward and the wait that
 * follows are tied by shared data: OnRewarded adds seconds to a buff's remaining time, and the
 * hide state polls that same time until it is used up. Refills and free cash have no such time and
 * wait a fixed number of ticks. World 1 ties most kinds to progress or a bought place, while other
 * worlds often offer them at once.
 */
#include "game/level/places/bonus/BonusStates.h"

#include <algorithm>
#include <climits>

#include "game/core/config/OrlDefine.h"
#include "game/core/level/GameManager.h"
#include "game/hud/UIElement.h"
#include "game/hud/UIGameView.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/places/bonus/BonusRules.h"
#include "game/level/places/bonus/BonusView.h"
#include "game/level/places/stations/SaunaController.h"
#include "game/level/places/stations/ToiletController.h"
#include "game/liveops/LiveOpsManager.h"
#include "kit/core/Log.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

using Brisko::Analytics::RemoteConfigKey;

namespace {

// The callers add in long long and clamp afterwards, so a buff already at INT_MAX stays there when
// 180 s are added instead of overflowing to a negative time.
int Clamp(long long seconds) {
    return static_cast<int>(std::clamp<long long>(seconds, INT_MIN, INT_MAX));
}

bool InWorldOne(const GameManager& gm) {
    return BonusRules::World(gm) == 1;
}

// The buffs' show rule in world 1 waits for the progress; other worlds offer them at once.
bool BuffsUnlocked(const GameManager& gm) {
    // In world 1 a progress of 32 is still too low and 33 opens the buffs; in world 2 even 0 is
    // enough.
    return !InWorldOne(gm) || BonusRules::Progress(gm) > 32;
}

}  // namespace

// ---- free cash ----

bool BonusCashShowState::ShowCondition() const {
    return BonusRules::Progress(*_gameManager) > 11 || !InWorldOne(*_gameManager);
}

void BonusCashShowState::OnStart() {
    TurnOnFreeCashButton();
}

void BonusCashShowState::BeforeJump() {
    TurnOnFreeCashButton();
}

// Called at the start and before each 5 s jump, so a changed remote value reaches the HUD while
// the pick-up is shown. The fallback 0 keeps the button off when the setting has no value.
void BonusCashShowState::TurnOnFreeCashButton() {
    if (auto* ui = _bonusController->GameViewUI())
        ui->ToggleUIElement(Game::UI::UIElement::FreeCurrencies,
                            BonusRules::Remote(RemoteConfigKey::free_currencies, 0) == 1);
}

bool BonusCashHideState::ShowCondition() const {
    return BonusRules::Progress(*_gameManager) > 11;
}

// The HUD button goes off together with the pick-up, before the base chooses its wait; the next
// show state decides about it again.
void BonusCashHideState::Begin() {
    if (auto* ui = _bonusController->GameViewUI())
        ui->ToggleUIElement(Game::UI::UIElement::FreeCurrencies, false);
    BonusCountUpHideState::Begin();
}

// ---- speed buff ----

bool BuffSpeedShowState::ShowCondition() const {
    return BonusRules::ReceptionLvl(*_gameManager) > 0 || !InWorldOne(*_gameManager);
}

void BuffSpeedShowState::OnStart() {
    // A speed buff saved at the last quit (or already running) keeps the pick-up hidden.
    if (auto* player = _gameManager->Player.get()) player->ResumeBuffSpeed();
    if (auto* buffs = _gameManager->Player.Buffs(); buffs && buffs->GetRemainBuffTime() > 0) {
        // Initialize registered the spot just before this call, so it has to be taken out again
        // before hiding. The return then keeps a mount from being picked for a pick-up that is no
        // longer shown.
        _gameManager->RemoveItem(_bonusController->BuyUpdateItem());
        SwitchToHide();
        return;
    }
    ShowBuffModel();
}

void BuffSpeedShowState::BeforeJump() {
    ShowBuffModel();
}

void BuffSpeedShowState::ShowBuffModel() {
    _bonusController->RandomMount();
}

// Without the pack the common popup flow runs. With it the buff is granted on the spot, and since
// OnRewarded is not reached on this path, the quest step is reported here as well.
void BuffSpeedShowState::PlayerOnItem(ItemController* item) {
    const bool premium = BonusRules::HasPremiumPack();
    Game::Log::Info(std::string("[BuffSpeedShowState] PlayerOnItem: HasPurchasedPremiumPack=") +
                    (premium ? "True" : "False"));
    if (!premium) {
        BonusShowState::PlayerOnItem(item);
        return;
    }
    // The pack's owner rides for good, without a popup.
    Game::Log::Info("[BuffSpeedShowState] Granting PERMANENT mount buff to Premium Pack owner");
    GameManager* gm = _gameManager;
    if (auto* player = gm->Player.get()) player->GetBuffedSpeed();
    // INT_MAX seconds stands for a lasting buff: the hide state waits for the remaining time to
    // reach 0, so the pick-up stays away.
    if (auto* buffs = gm->Player.Buffs()) buffs->SetRemainBuffTime(INT_MAX);
    gm->RemoveItem(_bonusController->BuyUpdateItem());
    BonusRules::ReportDailyQuest("QTransport", 1);
    if (Game::LiveOps::LiveOpsManager::IsInstanceValid())
        Game::LiveOps::LiveOpsManager::Instance()->OnEventAddChemicals(
            Orl::OrlDefine::ChemicalsAddedPerBonus);
    SwitchToHide();
}

void BuffSpeedShowState::OnRewarded(bool isUsedGem) {
    // The seconds are added to what is left, not set: with 20 s remaining, a bonus paid with gems
    // gives 620 and one without gives 200.
    if (auto* buffs = _gameManager->Player.Buffs())
        buffs->SetRemainBuffTime(
            Clamp(static_cast<long long>(buffs->GetRemainBuffTime()) + (isUsedGem ? 600 : 180)));
    BonusRules::ReportDailyQuest("QTransport", 1);
}

bool BuffSpeedHideState::ShowCondition() const {
    return BonusRules::ReceptionLvl(*_gameManager) > 0 || !InWorldOne(*_gameManager);
}

// Unlike the other buffs this one uses the tick in both cases, because the reception's level is
// polled rather than awaited through the progress event. Which of the two waits runs is settled
// here once and kept until the state is left.
void BuffSpeedHideState::Begin() {
    _interval = 0;
    _waitReception = !ShowCondition();
    WaitSeconds();
}

void BuffSpeedHideState::OnSecond() {
    if (_waitReception)
        OnPurchasedReception();
    else
        ShowAfterSeconds();
}

// The count starts only when the reception's level is above 0: nine ticks pass and the tenth may
// show the pick-up. If a speed buff is still running then, the count stays past 10 and the first
// tick without one shows it.
void BuffSpeedHideState::OnPurchasedReception() {
    if (BonusRules::ReceptionLvl(*_gameManager) <= 0) return;
    _interval += 1;
    if (_interval < kReceptionDelay) return;
    if (RemainingBuff() > 0) return;
    GoToShowState();
}

// With no buffs object the time reads as 0, so the wait ends on the next tick instead of lasting
// forever.
int BuffSpeedHideState::RemainingBuff() const {
    auto* buffs = _gameManager->Player.Buffs();
    return buffs ? buffs->GetRemainBuffTime() : 0;
}

void BuffSpeedHideState::EndBuff() {
    if (auto* player = _gameManager->Player.get()) player->BackToNormalSpeed();
}

// ---- carry buff ----

bool BuffCarryShowState::ShowCondition() const {
    return BuffsUnlocked(*_gameManager);
}

void BuffCarryShowState::OnStart() {
    if (auto* player = _gameManager->Player.get()) player->ResumeBuffCarry();
    // Same early exit as the speed buff: with carry time left, the spot just registered is removed
    // and the hide state waits for the rest.
    if (auto* buffs = _gameManager->Player.Buffs(); buffs && buffs->GetRemainBuffCarryTime() > 0) {
        _gameManager->RemoveItem(_bonusController->BuyUpdateItem());
        SwitchToHide();
    }
}

// Carry time grows by 300 s whether or not gems were used, and no quest step is reported.
void BuffCarryShowState::OnRewarded(bool) {
    if (auto* player = _gameManager->Player.get())
        player->SetRemainBuffCarryTime(static_cast<long long>(player->RemainBuffCarryTime()) + 300);
}

bool BuffCarryHideState::ShowCondition() const {
    return BuffsUnlocked(*_gameManager);
}

int BuffCarryHideState::RemainingBuff() const {
    auto* buffs = _gameManager->Player.Buffs();
    return buffs ? buffs->GetRemainBuffCarryTime() : 0;
}

void BuffCarryHideState::EndBuff() {
    if (auto* player = _gameManager->Player.get()) player->BackToNormalCarry();
}

// ---- staff speed buff ----

bool BuffSpeedStaffShowState::ShowCondition() const {
    return BuffsUnlocked(*_gameManager);
}

// This time is kept on the utility, not on the player. Without a utility nothing is added, and the
// hide state reads 0 and shows the pick-up again after a tick.
void BuffSpeedStaffShowState::OnRewarded(bool isUsedGem) {
    if (auto* utility = _gameManager->Utility)
        utility->RemainBuffSpeedStaffTime =
            Clamp(static_cast<long long>(utility->RemainBuffSpeedStaffTime) + (isUsedGem ? 600 : 180));
}

bool BuffSpeedStaffHideState::ShowCondition() const {
    return BuffsUnlocked(*_gameManager);
}

int BuffSpeedStaffHideState::RemainingBuff() const {
    return _gameManager->Utility ? _gameManager->Utility->RemainBuffSpeedStaffTime : 0;
}

void BuffSpeedStaffHideState::EndBuff() {
    if (auto* utility = _gameManager->Utility) utility->BackToNormalSpeedStaff();
}

// ---- refills ----

void BonusRefillShowState::ShowHideRefillRemoteConfig() {
    const bool usable = BonusRules::Remote(RemoteConfigKey::refill_ads, 1) == 1;
    ItemController* spot = _bonusController->BuyUpdateItem();
    // This can put the spot back while the popup is open; _popupOpen in the base then stops a
    // second popup, and OnPopupClosed removes the spot again when the bonus is taken.
    if (usable)
        _gameManager->AddItem(spot);
    else
        _gameManager->RemoveItem(spot);
    if (auto* v = _bonusController->View())
        if (auto* spotView = v->ItemBuyUpdateView();
            spotView && spotView->gameObject()->activeSelf() != usable)
            spotView->gameObject()->SetActive(usable);
}

namespace {
// The show and hide states share each of these rules. If they differed, a hide state could count
// down and switch to a show state that refuses and goes straight back.
bool ToiletRefillOpen(const GameManager& gm) {
    return BonusRules::IsPlaceBought(gm, Orl::EntityType::WC, 1);
}
// In world 1 the sauna refill opens with WC number 1; in other worlds it needs sauna number 4, so
// owning saunas 1 to 3 is not enough.
bool SaunaRefillOpen(const GameManager& gm) {
    return InWorldOne(gm) ? BonusRules::IsPlaceBought(gm, Orl::EntityType::WC, 1)
                          : BonusRules::IsPlaceBought(gm, Orl::EntityType::Sauna, 4);
}
bool TeaRefillOpen(const GameManager& gm) {
    return BonusRules::IsPlaceBought(gm, Orl::EntityType::TeaRoom, 1);
}
}  // namespace

bool RefillToiletShowState::ShowCondition() const {
    return ToiletRefillOpen(*_gameManager);
}
// Ranks the spawn points by toilets instead of areas. With toilets 1 and 3 bought the limit is 3,
// so points numbered 2 are open too.
int RefillToiletShowState::SpawnLimit() const {
    return BonusRules::HighestBought(_gameManager->Toilets);
}
// A refill leaves no running time behind, so only the quest step is added here; the hide state's
// 15 s count spaces the offers.
void RefillToiletShowState::OnRewarded(bool) {
    BonusRules::ReportDailyQuest("QRefillAds", 2);
}
bool RefillToiletHideState::ShowCondition() const {
    return ToiletRefillOpen(*_gameManager);
}

bool RefillSaunaShowState::ShowCondition() const {
    return SaunaRefillOpen(*_gameManager);
}
int RefillSaunaShowState::SpawnLimit() const {
    return BonusRules::HighestBought(_gameManager->Saunas);
}
void RefillSaunaShowState::OnRewarded(bool) {
    BonusRules::ReportDailyQuest("QRefillSaunaAds", 6);
}
bool RefillSaunaHideState::ShowCondition() const {
    return SaunaRefillOpen(*_gameManager);
}

bool RefillTeaRoomShowState::ShowCondition() const {
    return TeaRefillOpen(*_gameManager);
}
int RefillTeaRoomShowState::SpawnLimit() const {
    return BonusRules::HighestBought(_gameManager->TeaRooms);
}
void RefillTeaRoomShowState::OnRewarded(bool) {
    BonusRules::ReportDailyQuest("QRefillallTea", 9);
}
bool RefillTeaRoomHideState::ShowCondition() const {
    return TeaRefillOpen(*_gameManager);
}

// ---- poison ----

bool BonusPoisonShowState::ShowCondition() const {
    // Both parts must hold: without a live event the poison stays hidden even in other worlds, and
    // in world 1 the progress must also be at least 63.
    return BonusRules::IsLiveEventOn() &&
           (BonusRules::Progress(*_gameManager) > 62 || !InWorldOne(*_gameManager));
}

// The event is left out because Begin asks for it first. Should it end during the wait, the show
// state's own condition fails and a new hide state goes back to waiting for an event.
bool BonusPoisonHideState::ShowCondition() const {
    return BonusRules::Progress(*_gameManager) > 62;
}

void BonusPoisonHideState::Begin() {
    _waitLiveOps = !BonusRules::IsLiveEventOn();
    if (_waitLiveOps) {
        _interval = 0;
        WaitSeconds();
        return;
    }
    BonusCountUpHideState::Begin();
}

void BonusPoisonHideState::OnSecond() {
    if (_waitLiveOps)
        CheckForLiveOpsAvailable();
    else
        ShowAfterSeconds();
}

// Looks for the event on every fifth tick only and starts the count over when there is none. Once
// one is found, the usual 30 s wait or the wait for progress still follows.
void BonusPoisonHideState::CheckForLiveOpsAvailable() {
    _interval += 1;
    if (_interval < kLiveOpsCheckInterval) return;
    if (!BonusRules::IsLiveEventOn()) {
        _interval = 0;
        return;
    }
    // The tick must be unhooked before Begin, which may choose the progress wait instead. Left
    // hooked, OnSecond would count to 30 and leave the hidden state although the progress is still
    // too low.
    StopWaitingSeconds();
    Begin();
}

}  // namespace Game::Level
