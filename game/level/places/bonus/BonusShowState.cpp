/*
 * Runs a shown pick-up from its first placement to the taken bonus. Initialize registers the spot,
 * places the pick-up and hooks the tick; the tick drives the jumps, and a step on the spot opens
 * the popup, whose result either puts the spot back or grants the reward and switches to hide.
 * Derived kinds add their part through hooks such as OnStart, BeforeJump and OnRewarded. A hook
 * may itself leave the state, so IsCurrent is asked before the tick work goes on.
 */
#include "game/level/places/bonus/BonusShowState.h"

#include "game/core/level/GameManager.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/places/areas/AreaController.h"
#include "game/level/places/bonus/BonusRules.h"
#include "game/level/places/bonus/BonusView.h"
#include "kit/core/injection/Inject.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::Level {

namespace {

void SetSpotShown(BonusController& bonus, bool shown) {
    if (auto* v = bonus.View())
        if (auto* spot = v->ItemBuyUpdateView(); spot && spot->gameObject()->activeSelf() != shown)
            spot->gameObject()->SetActive(shown);
}

void OpenPopup(BonusViewType type, BonusController::PopupClosed closed) {
    // A popup that cannot open reports a decline, so the pick-up and the player are not left waiting.
    if (!BonusController::Popup->Open(type, closed) && closed) closed(false, false);
}

}  // namespace

void BonusShowState::InjectFields(::Injection::Context& context) {
    BonusState::InjectFields(context);
    ::Injection::Detail::AssignField(_gameManager, context);
}

bool BonusShowState::IsCurrent() const {
    return _bonusController->CurrentState() == this;
}

void BonusShowState::SwitchToHide() {
    if (auto hide = _bonusController->MakeHideState()) _bonusController->SwitchToState(std::move(hide));
}

void BonusShowState::Initialize() {
    _alive = std::make_shared<bool>(true);
    // On this way out _started is still false, so Dispose does not unhook handlers that were never
    // added.
    if (!ShowCondition()) {
        SwitchToHide();
        return;
    }
    _started = true;
    _interval = 0;
    ItemController* spot = _bonusController->BuyUpdateItem();
    SetSpotShown(*_bonusController, true);
    spot->PLAYER_ON_ITEM() += {this, &BonusShowState::PlayerOnItem};
    _gameManager->AddItem(spot);
    SpawnObjectPos();
    OnStart();
    // OnStart may already have switched to hide, as the speed buff does while one is running; a
    // state that has been left must not hook the tick.
    if (IsCurrent()) _timer->ONE_SECOND_TICK() += {this, &BonusShowState::OnOneSecond};
}

void BonusShowState::Dispose() {
    if (_alive) *_alive = false;
    if (!_started) return;
    _bonusController->BuyUpdateItem()->PLAYER_ON_ITEM() -= {this, &BonusShowState::PlayerOnItem};
    _timer->ONE_SECOND_TICK() -= {this, &BonusShowState::OnOneSecond};
}

void BonusShowState::OnOneSecond() {
    OnSecond();
    if (IsCurrent()) TeleToNearsetPosAfterSeconds();
}

void BonusShowState::TeleToNearsetPosAfterSeconds() {
    _interval += 1;
    if (_interval < kTeleInterval) return;
    // Runs on every fifth tick even when no nearer point is found, so a kind can use it as a 5 s
    // refresh.
    BeforeJump();
    SpawnObjectPos();
    _interval = 0;
}

int BonusShowState::SpawnLimit() const {
    return BonusRules::HighestBought(_gameManager->Areas);
}

// Walks the points once and moves whenever one is nearer to the player than the pick-up's current
// place, which is read anew for each point. With the player at 0, the pick-up at 10 and points at
// 6, 8 and 3, it goes to 6, skips 8 and ends at 3. Points numbered above the highest bought place
// are left out.
void BonusShowState::SpawnObjectPos() {
    auto* view = _bonusController->View();
    auto* buffs = _gameManager->Player.Buffs();
    if (!view || !buffs) return;
    const int limit = SpawnLimit();
    const Platform::Vector3 player = buffs->GetPlayerPosition();
    Platform::Transform* self = view->transform();
    for (auto& h : _bonusController->lstSpawnPos) {
        Platform::Transform* point = h.Get();
        if (!point) continue;
        if (BonusRules::SpawnPointNumber(point->gameObject()->name()) > limit) continue;
        const Platform::Vector3 at = point->position();
        const Platform::Vector3 now = self->position();
        if (Platform::Vector3::Distance(player, at) >= Platform::Vector3::Distance(player, now)) continue;
        // Without this, a point only a hair nearer than the current place would replay the shrink
        // and grow.
        if (Platform::Vector3::Distance(at, now) <= JumpThreshold()) continue;
        self->SetPosition(at);
        self->SetLocalScale(self->localScale() / 10.0f);
        Platform::Tweening::DOScale(self, Platform::Vector3{1, 1, 1}, 0.3f);
    }
}

void BonusShowState::PlayerOnItem(ItemController* item) {
    // One popup per step: the spot keeps firing while the player stands on it.
    if (_popupOpen) return;
    // Set before the popup opens, because a popup that cannot open calls OnPopupClosed at once,
    // which clears the flag; set afterwards, it would stay true and block later steps.
    _popupOpen = true;
    _gameManager->RemoveItem(item);
    if (auto* player = _gameManager->Player.get()) player->Pause();
    // The popup may close after this state was left. Dispose sets the shared flag to false, so a
    // late result is dropped without touching this object.
    std::weak_ptr<bool> alive = _alive;
    OpenPopup(_bonusController->ViewType, [this, alive](bool finishAds, bool isUsedGem) {
        auto guard = alive.lock();
        if (guard && *guard) OnPopupClosed(finishAds, isUsedGem);
    });
}

void BonusShowState::OnPopupClosed(bool finishAds, bool isUsedGem) {
    _popupOpen = false;
    ItemController* spot = _bonusController->BuyUpdateItem();
    if (!finishAds) {
        _gameManager->AddItem(spot);
        return;
    }
    // The reward comes before the switch: a buff's hide state that found no time left would show
    // the pick-up again on its first tick.
    OnRewarded(isUsedGem);
    // Removed a second time because a refill's each-second step can have added the spot back while
    // the popup was open.
    _gameManager->RemoveItem(spot);
    SwitchToHide();
}

}  // namespace Game::Level
