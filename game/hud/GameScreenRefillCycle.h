#pragma once
// The game screen's refill buttons: a cycle that visits the refill elements in turn and shows the
// one whose bonus the level offers now, up to ten seconds each, and the buttons' taps, which offer
// the refill for a rewarded ad.
#include <functional>
#include <optional>

#include "game/hud/UIElement.h"

namespace Game::Level {
enum class BonusViewType : int;
}

namespace Game::UI {

class UIGameView;

class GameScreenRefillCycle {
public:
    explicit GameScreenRefillCycle(UIGameView& screen) : _screen(screen) {}
    GameScreenRefillCycle(const GameScreenRefillCycle&) = delete;
    GameScreenRefillCycle& operator=(const GameScreenRefillCycle&) = delete;

    static Game::Level::BonusViewType GetBonusViewTypeFromUIElement(UIElement elem);

    // Whether the level offers the refill bonus behind a refill button now: none when the level
    // has no such bonus. Unset, the level's own bonuses answer.
    std::function<std::optional<bool>(UIElement)> RefillBonusOffered;
    // The refill button the cycle shows now (None between them).
    UIElement RefillShown() const { return _refill.shown; }

    // The cycle, (re)started from its first element.
    void SwitchRefillBonus();
    void Step(float unscaledDeltaTime);
    void OnClickRefillBonus(Game::Level::BonusViewType kind);

private:
    std::optional<bool> IsRefillOffered(UIElement e) const;

    UIGameView& _screen;
    // The running index into the refill list, the real-time wait before its next step, and how
    // many seconds the shown button has had.
    struct RefillCycle {
        bool running = false;
        int index = 0;
        float wait = 0;
        int shownSeconds = 0;
        UIElement shown = UIElement::None;
    } _refill;
};

}  // namespace Game::UI
