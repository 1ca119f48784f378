/*
 * Cycles through the refill buttons with one record that holds the position, the wait and the
 * button now up. Each Step that finds the wait run out handles one list element: it asks
 * IsRefillOffered, then shows the button for another second or moves on. SwitchRefillBonus must
 * start the cycle, as Step does nothing before it. OnClickRefillBonus stands apart from the cycle
 * and settles the refill in the popup's close callback.
 */
#include "game/hud/GameScreenRefillCycle.h"

#include <memory>
#include <string>
#include <vector>

#include "game/core/config/RemoteConfigKey.h"
#include "game/core/level/GameManager.h"
#include "game/hud/GameScreenLayout.h"
#include "game/hud/UIGameView.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/places/bonus/BonusController.h"
#include "game/level/places/bonus/BonusStates.h"
#include "game/ui/UIAdsRewardPopup.h"
#include "kit/core/Log.h"

namespace Game::UI {

using Brisko::Analytics::RemoteConfigKey;

// The numbers are cast, not named, so a renumbering of BonusViewType has to be carried over here
// by hand.
Game::Level::BonusViewType GameScreenRefillCycle::GetBonusViewTypeFromUIElement(UIElement elem) {
    // RefillToilet 2, RefillSauna 3, RefillTea 5, None 12.
    switch (elem) {
        case UIElement::RefillToilet:
            return static_cast<Game::Level::BonusViewType>(2);
        case UIElement::RefillSauna:
            return static_cast<Game::Level::BonusViewType>(3);
        case UIElement::RefillTeaRoom:
            return static_cast<Game::Level::BonusViewType>(5);
        default:
            return static_cast<Game::Level::BonusViewType>(12);
    }
}

void GameScreenRefillCycle::SwitchRefillBonus() {
    for (UIElement e : {UIElement::RefillTeaRoom, UIElement::RefillSauna, UIElement::RefillToilet})
        _screen.ToggleUIElement(e, false);
    // Clearing the record forgets which button is up, so all three are hidden first.
    _refill = {};
    _refill.running = true;
}

// A set hook has the final word, even when it answers none; otherwise the first bonus of the kind
// decides. Step treats the two refusals differently: none waits half a second before the next
// element, false moves on almost at once.
std::optional<bool> GameScreenRefillCycle::IsRefillOffered(UIElement e) const {
    if (RefillBonusOffered) return RefillBonusOffered(e);
    // The level's bonus of the button's kind, when the level has one.
    if (!_screen.Manager()) return std::nullopt;
    const auto kind = GetBonusViewTypeFromUIElement(e);
    for (auto* bonus : _screen.Manager()->Bonuses)
        if (bonus && bonus->ViewType == kind) return bonus->IsBonusShowState();
    return std::nullopt;
}

void GameScreenRefillCycle::Step(float dt) {
    if (!_refill.running) return;
    _refill.wait -= dt;
    if (_refill.wait > 0) return;
    _refill.wait = 0;
    static const std::vector<UIElement> kDefaultList = {UIElement::RefillToilet, UIElement::RefillSauna,
                                                        UIElement::RefillTeaRoom};
    auto* layout = _screen.Layout();
    const auto& list =
        layout && !layout->_lstRefillElement.empty() ? layout->_lstRefillElement : kDefaultList;
    auto next = [&](float wait) {
        if (_refill.shown != UIElement::None) _screen.ToggleUIElement(_refill.shown, false);
        _refill.shown = UIElement::None;
        _refill.shownSeconds = 0;
        ++_refill.index;
        _refill.wait = wait;
    };
    // Any value but 2 keeps the buttons hidden, and the setting is read again after 3 seconds.
    if (UIGameView::Remote(RemoteConfigKey::refill_ads, 2) != 2) {
        for (UIElement e : {UIElement::RefillTeaRoom, UIElement::RefillSauna, UIElement::RefillToilet})
            _screen.ToggleUIElement(e, false);
        next(3);
        return;
    }
    // The index grows until a restart and is wrapped by the size of the list in use: index 4 with
    // 3 elements picks element 1.
    const UIElement e = list[static_cast<std::size_t>(_refill.index) % list.size()];
    const auto offered = IsRefillOffered(e);
    if (!offered) {
        next(0.5f);
        return;
    }
    // The offer is asked for again before each second, so a withdrawn one takes its button down
    // within about a second.
    if (*offered && _refill.shownSeconds < 10) {
        _screen.ToggleUIElement(e, true);
        _refill.shown = e;
        ++_refill.shownSeconds;
        _refill.wait = 1;
        return;
    }
    // Not offered, or shown its ten seconds: the next one, a frame later at the soonest, so a
    // list with nothing on offer never spins within one frame.
    _screen.ToggleUIElement(e, false);
    next(0.f);
    _refill.wait = 1e-4f;
}

void GameScreenRefillCycle::OnClickRefillBonus(Game::Level::BonusViewType kind) {
    using Game::Level::BonusController;
    using Game::Level::BonusViewType;
    BonusController* bonus = nullptr;
    // There is no break, so with several bonuses of a kind the last one counts. The callback has
    // to search the same way, or its spot test could reject the bonus chosen here.
    if (_screen.Manager())
        for (auto* b : _screen.Manager()->Bonuses)
            if (b && b->ViewType == kind) bonus = b;
    if (!bonus) {
        Game::Log::Warning("[UIGameView] The level has no refill bonus of kind " +
                           std::to_string(static_cast<int>(kind)));
        return;
    }
    if (auto* player = _screen.Manager()->Player.get()) player->Pause();
    auto param = std::make_shared<UIAdsRewardPopup::Param>();
    param->BonusType = kind;
    param->FromUI = true;
    Game::GameManager* gm = _screen.Manager();
    Game::Level::ItemController* spot = bonus->BuySpot;
    // The level may be gone by the time the popup closes: the bonus is looked up again then.
    param->OnCloseCallback = [self = Platform::Handle<UIGameView>(&_screen), gm, kind, spot](bool isSuccess,
                                                                                             bool) {
        auto* view = self.Get();
        // gm is a plain pointer that may be stale by now, so it is compared with the view's
        // current manager before anything is read through it.
        if (!view || view->Manager() != gm || !gm) return;
        BonusController* taken = nullptr;
        for (auto* b : gm->Bonuses)
            if (b && b->ViewType == kind) taken = b;
        if (!taken || taken->BuySpot != spot) return;
        // Failure adds the spot and leaves the bonus state alone; success removes the spot and
        // then switches the bonus to the hide state of its kind.
        if (!isSuccess) {
            if (spot) gm->AddItem(spot);
            return;
        }
        if (spot) gm->RemoveItem(spot);
        switch (kind) {
            case BonusViewType::RefillToilet:
                taken->SwitchToState(std::make_unique<Game::Level::RefillToiletHideState>());
                break;
            case BonusViewType::RefillSauna:
                taken->SwitchToState(std::make_unique<Game::Level::RefillSaunaHideState>());
                break;
            default:
                taken->SwitchToState(std::make_unique<Game::Level::RefillTeaRoomHideState>());
                break;
        }
    };
    UIGameView::OpenPopup("AdsRewards", param);
}

}  // namespace Game::UI
