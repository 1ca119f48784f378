#pragma once
// The game screen's countdown badges: a buff's own badge while it runs alone, the buff panel in
// their place while two or more run; the VIP guest's wait and the endless offer's time left.
#include <cstdint>

#include "game/hud/UIElement.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Text.h"

namespace Game::UI {

class GameScreenLayout;
class UIGameView;

class GameScreenCountdowns {
public:
    explicit GameScreenCountdowns(UIGameView& screen) : _screen(screen) {}
    GameScreenCountdowns(const GameScreenCountdowns&) = delete;
    GameScreenCountdowns& operator=(const GameScreenCountdowns&) = delete;

    void CountDownBuffSpeed(int remainSeconds);
    void CountDownBuffCarry(int remainSeconds);
    void CountDownBuffSpeedStaff(int remainSeconds);
    void CountDownVIPWaitTime(int remainSeconds);
    // The VIP controller's wait report: the VIP button shows exactly while a VIP guest waits.
    void OnVipWait(bool isStart);
    void UnlockEndlessOfferButton(int64_t secondsLeft);

private:
    void CountDownBuff(UIElement badge, Platform::Handle<Platform::UI::Text>& label, int remainSeconds);
    Platform::UI::Text* Label(Platform::Handle<Platform::UI::Text> GameScreenLayout::*field);

    UIGameView& _screen;
};

}  // namespace Game::UI
