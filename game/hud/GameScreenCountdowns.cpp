/*
 * Shows the time left for buffs, the VIP wait and the endless offer in the layout's labels, and
 * toggles the matching elements through the screen. The three buff methods only choose a badge and
 * a label for CountDownBuff, which decides between that badge and the shared panel. Nothing is
 * timed here: the display changes only when a caller reports the seconds left.
 */
#include "game/hud/GameScreenCountdowns.h"

#include "game/hud/FeatureUnlock.h"
#include "game/hud/GameScreenLayout.h"
#include "game/hud/UIBuffGeneral.h"
#include "game/hud/UIGameView.h"

namespace Game::UI {

// At 0 or below the button hides, though the label is still written.
void GameScreenCountdowns::UnlockEndlessOfferButton(int64_t secondsLeft) {
    _screen.ToggleUIElement(UIElement::EndlessOfferBtn, secondsLeft > 0);
    if (auto* label = Label(&GameScreenLayout::_txtEndlessOffer))
        label->SetText(HoursMinutesSecondsText(secondsLeft));
}

// The member pointer lets callers name a label without checking the layout first; null means no
// layout or an empty reference.
Platform::UI::Text* GameScreenCountdowns::Label(
    Platform::Handle<Platform::UI::Text> GameScreenLayout::*field) {
    auto* layout = _screen.Layout();
    return layout ? (layout->*field).Get() : nullptr;
}

void GameScreenCountdowns::CountDownBuff(UIElement badge, Platform::Handle<Platform::UI::Text>& label,
                                         int remainSeconds) {
    // Without the CurrentBuffCount hook this buff counts as the only one, so the count is 1 or 0
    // and the panel is not opened.
    const int running = _screen.CurrentBuffCount ? _screen.CurrentBuffCount() : (remainSeconds > 0 ? 1 : 0);
    auto* layout = _screen.Layout();
    auto* panel = layout ? layout->_uiBuffGeneral.Get() : nullptr;
    auto closePanel = [&] {
        _screen.ToggleUIElement(UIElement::BuffGeneral, false);
        if (panel) panel->ForceClose();
    };
    // With 30 s left and 2 buffs running, the panel shows and this badge hides; with 1 running,
    // the panel closes and the badge shows the time. At 0 s with 1 other still running only this
    // badge hides, and the other buff's next report closes the panel.
    if (remainSeconds <= 0) {
        if (running == 0) closePanel();
        _screen.ToggleUIElement(badge, false);
    } else if (running >= 2) {
        _screen.ToggleUIElement(UIElement::BuffGeneral, true);
        _screen.ToggleUIElement(badge, false);
    } else {
        closePanel();
        _screen.ToggleUIElement(badge, true);
        if (auto* text = label.Get()) text->SetText(MinutesSecondsText(remainSeconds));
    }
}

void GameScreenCountdowns::CountDownBuffSpeed(int remainSeconds) {
    if (auto* layout = _screen.Layout())
        CountDownBuff(UIElement::BuffSpeedTimer, layout->_txtCounter, remainSeconds);
}
void GameScreenCountdowns::CountDownBuffCarry(int remainSeconds) {
    if (auto* layout = _screen.Layout())
        CountDownBuff(UIElement::BuffCarryTimer, layout->_txtBuffCarryCounter, remainSeconds);
}
void GameScreenCountdowns::CountDownBuffSpeedStaff(int remainSeconds) {
    if (auto* layout = _screen.Layout())
        CountDownBuff(UIElement::BuffSpeedStaffTimer, layout->_txtBuffSpeedStaffCounter, remainSeconds);
}
void GameScreenCountdowns::CountDownVIPWaitTime(int remainSeconds) {
    if (auto* label = Label(&GameScreenLayout::_txtVipCounter))
        label->SetText(MinutesSecondsText(remainSeconds));
}

void GameScreenCountdowns::OnVipWait(bool isStart) {
    _screen.ToggleUIElement(UIElement::VIPWaitTimer, isStart);
}

}  // namespace Game::UI
