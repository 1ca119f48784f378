/*
 * Shows the countdowns of running buffs as rows in a strip that slides open and shut. Setup
 * subscribes to the level's timers, and every tick goes through CountDown, which switches the row,
 * writes the texts and slides an open strip when its rows change. Release takes the handlers off
 * through the raw game manager pointer, so it has to run while that manager still exists.
 */
#include "game/hud/UIBuffGeneral.h"

#include "game/core/level/GameManager.h"
#include "game/hud/FeatureUnlock.h"
#include "game/level/characters/PlayerController.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/LayoutUtility.h"

namespace Game::UI {

REGISTER_COMPONENT(UIBuffGeneral);

using Platform::Tweening::Ease;

void UIBuffGeneral::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_buffsContainerRTrans", _buffsContainerRTrans)
        .Field("_txtMinCounter", _txtMinCounter)
        .Field("_txtBuffCount", _txtBuffCount);
    v.Field("_buffSpeedGO", _buffSpeedGO)
        .Field("_buffCarryGO", _buffCarryGO)
        .Field("_buffSpeedStaffGO", _buffSpeedStaffGO);
    v.Field("_txtBuffSpeedCounter", _txtBuffSpeedCounter)
        .Field("_txtBuffCarryCounter", _txtBuffCarryCounter)
        .Field("_txtBuffSpeedStaffCounter", _txtBuffSpeedStaffCounter)
        .Field("_moveDur", _moveDur);
}

void UIBuffGeneral::Setup(Game::GameManager* gameManager) {
    // Must come before _gameManager is replaced, since the old handlers are taken off through the
    // old pointer.
    Release();
    _isExpanding = false;
    if (_slide) _slide->Kill();
    if (auto* strip = _buffsContainerRTrans.Get())
        strip->SetAnchoredPosition({0, strip->anchoredPosition().y});
    // A row comes back with the first tick that has time left on its own timer.
    for (auto* row : {_buffSpeedGO.Get(), _buffCarryGO.Get(), _buffSpeedStaffGO.Get()})
        if (row) row->SetActive(false);
    _gameManager = gameManager;
    if (!_gameManager) return;
    CurrentBuffCount = [gm = _gameManager] { return gm->GetCurrentBuffCount(); };
    MinRemainingBuffTime = [gm = _gameManager] { return gm->GetMinRemainingBuffTime(); };
    if (auto* player = _gameManager->Player.get()) {
        player->TIMER_BUFF_SPEED() += {this, &UIBuffGeneral::CountDownBuffSpeed};
        player->TIMER_BUFF_CARRY() += {this, &UIBuffGeneral::CountDownBuffCarry};
    }
    if (auto* utility = _gameManager->Utility)
        utility->TIMER_BUFF_SPEED_STAFF() += {this, &UIBuffGeneral::CountDownBuffSpeedStaff};
}

void UIBuffGeneral::Release() {
    if (!_gameManager) return;
    if (auto* player = _gameManager->Player.get()) {
        player->TIMER_BUFF_SPEED() -= {this, &UIBuffGeneral::CountDownBuffSpeed};
        player->TIMER_BUFF_CARRY() -= {this, &UIBuffGeneral::CountDownBuffCarry};
    }
    if (auto* utility = _gameManager->Utility)
        utility->TIMER_BUFF_SPEED_STAFF() -= {this, &UIBuffGeneral::CountDownBuffSpeedStaff};
    // Makes a second Release do nothing, so OnDestroy may follow an earlier one.
    _gameManager = nullptr;
}

void UIBuffGeneral::CountDownBuffSpeed(int remainSeconds) {
    CountDown(_buffSpeedGO.Get(), _txtBuffSpeedCounter.Get(), remainSeconds);
}
void UIBuffGeneral::CountDownBuffCarry(int remainSeconds) {
    CountDown(_buffCarryGO.Get(), _txtBuffCarryCounter.Get(), remainSeconds);
}
void UIBuffGeneral::CountDownBuffSpeedStaff(int remainSeconds) {
    CountDown(_buffSpeedStaffGO.Get(), _txtBuffSpeedStaffCounter.Get(), remainSeconds);
}

void UIBuffGeneral::CountDown(Platform::GameObject* row, Platform::UI::Text* label, int remainSeconds) {
    auto* strip = _buffsContainerRTrans.Get();
    if (remainSeconds <= 0) {
        if (row) row->SetActive(false);
        // The open strip shrinks to the rows that are left.
        if (_isExpanding && strip) {
            // The width is only right after the layout is rebuilt. Open means shifted left by the
            // full width: if a strip 300 wide shrinks to 200, it slides from x = -300 to -200.
            Platform::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(strip);
            SlideTo(-strip->sizeDelta().x, Ease::InQuad);
        }
    } else {
        // Only the tick that brings the row in slides the strip; without the activeSelf test each
        // tick would start the slide again.
        if (_isExpanding && strip && row && !row->activeSelf()) {
            row->SetActive(true);
            Platform::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(strip);
            SlideTo(-strip->sizeDelta().x, Ease::OutQuad);
        }
        // Also reached while the strip is closed, so the row is already there when the strip
        // opens.
        if (row) row->SetActive(true);
        if (label) label->SetText(MinutesSecondsText(remainSeconds));
        if (auto* min = _txtMinCounter.Get())
            min->SetText(MinutesSecondsText(MinRemainingBuffTime ? MinRemainingBuffTime() : 0));
    }
    // Asked again on every tick, including the one that ends a buff.
    if (auto* count = _txtBuffCount.Get())
        count->SetText(std::to_string(CurrentBuffCount ? CurrentBuffCount() : 0));
}

void UIBuffGeneral::SlideTo(float x, Ease ease) {
    auto* strip = _buffsContainerRTrans.Get();
    if (!strip) return;
    // Two slides at once would both be setting the strip's x.
    if (_slide) _slide->Kill();
    auto tween = Platform::Tweening::DOAnchorPosX(strip, x, _moveDur);
    tween->SetEase(ease);
    _slide = tween;
}

// The flag changes when a slide starts, not when it ends, so a click in mid-slide sends the strip
// back from where it is.
void UIBuffGeneral::OnClickButton() {
    auto* strip = _buffsContainerRTrans.Get();
    if (_slide) _slide->Kill();
    if (_isExpanding) {
        SlideTo(0, Ease::InQuad);
        _isExpanding = false;
    } else {
        if (strip) SlideTo(-strip->sizeDelta().x, Ease::OutQuad);
        _isExpanding = true;
    }
}

void UIBuffGeneral::ForceClose() {
    // A slide left running would move the strip away from 0 again after the jump below.
    if (_slide) _slide->Kill();
    if (auto* strip = _buffsContainerRTrans.Get())
        strip->SetAnchoredPosition({0, strip->anchoredPosition().y});
    _isExpanding = false;
}

}  // namespace Game::UI
