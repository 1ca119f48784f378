#pragma once
// The buy spot of a cleaner or loader: hiring for the purchase price, then each upgrade once the
// world's progress reaches the next level's target, paid in steps like a place. It belongs to the
// staff member, not to one of his states: he changes state on every order, and a payment made in
// full must still end in a hire or an upgrade whatever state he is in by then. What was paid is
// kept under "PurchaseProgress" + id, so a quit half-way (or in the short pause after the last
// step) loses nothing.
#include <functional>
#include <string>

#include "game/core/data/EntityType.h"
#include "game/level/places/entities/EntityHudView.h"
#include "game/level/places/entities/EntityModel.h"
#include "game/level/places/entities/ItemController.h"
#include "kit/core/timer/Timer.h"

namespace Game {
class GameManager;
}

namespace Game::Level {

class StaffOffer {
public:
    // Seconds between the last payment step and the hire or upgrade taking effect.
    static constexpr float kUnlockPause = 0.275f;

    StaffOffer(EntityModel& model, ItemController& spot, GameManager& gameManager, Game::Core::Timer& timer,
               std::string hireLabel, std::string upgradeLabel);
    ~StaffOffer();
    StaffOffer(const StaffOffer&) = delete;
    StaffOffer& operator=(const StaffOffer&) = delete;

    // The HUD over the buy spot, when there is one.
    std::function<EntityHudView*()> Hud;
    // After the pause: the staff member is saved as bought / one level up (model updated).
    std::function<void()> ON_HIRED;
    std::function<void()> ON_UPGRADED;
    // The figure the camera shows once hired or upgraded, and whether the camera moves on by
    // itself after showing the offer.
    std::function<Platform::Transform*()> Figure;
    bool PanZoomsOut = false;

    // The for-hire state's lifetime.
    void OpenPurchase();
    void ClosePurchase();
    // The first working state opens the upgrade offer; it stays open through every later state
    // (CloseUpdate keeps it) until Dispose.
    void OpenUpdate();
    void CloseUpdate();
    void CheckIsUpdatable(int progress);

    void PlayerOnItem(ItemController* spot);
    // The pay-with-gems button: the price is waived and the hire or upgrade follows the pause.
    void UnlockWithGem(ItemController* spot);

    bool IsUpgradeDue() const;
    bool IsPending() const { return _pending != Pending::None; }
    // The level is going: a payment made in full is booked at once (no effects).
    void Dispose();

private:
    enum class Mode { None, Purchase, Update };
    enum class Pending { None, Hire, Upgrade };
    void ShutUpdate();
    void StartPending(Pending what);
    void OnTick();
    void Complete();
    void ShowHud(bool shown);
    int Progress() const;
    // The camera's part: the offer is shown at its price; the figure once it is taken.
    void PanToOffer(int price);
    void ShowTakenOffer();

    EntityModel& _model;
    ItemController& _spot;
    GameManager& _gameManager;
    Game::Core::Timer& _timer;
    std::string _hireLabel, _upgradeLabel;
    Mode _mode = Mode::None;
    Pending _pending = Pending::None;
    float _pendingTimer = 0;
    bool _isPlaySFX = false;
    bool _hudShown = false;
    bool _ticking = false;
    bool _disposed = false;
    // The saved remaining price was 0: paid in full before the last quit.
    bool _paidBeforeQuit = false;
    int _prevPrice = 0;
};

}  // namespace Game::Level
