#pragma once
// The states every station passes before it is bought: the start decision, hidden (its area or the
// world's progress is not there yet) and ready to buy (its spot takes payments in steps). They read
// what differs between stations from the controller.
#include <memory>

#include "game/core/level/GameManager.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/places/entities/PurchaseProgress.h"
#include "game/level/places/entities/SteppedPayment.h"
#include "game/level/places/stations/StationController.h"
#include "kit/audio/AudioManager.h"
#include "kit/core/Log.h"
#include "kit/core/states/State.h"
#include "kit/core/timer/Timer.h"

namespace Game::UI {
class GameView;
}

namespace Game::Level {

class StationState : public Game::Core::State {
public:
    void Initialize() override {}
    void Dispose() override {}

protected:
    StationController* _station = nullptr;
    GameManager* _gameManager = nullptr;
    // The level clock and the game screens' root; a level built without them (tools, unit
    // fixtures) leaves them empty, and the camera then comes from the tutorial.
    Game::Core::Timer* _timer = nullptr;
    Game::UI::GameView* _gameView = nullptr;
    int WorldLvl() const { return _gameManager->Model->LoadLvl(); }
    int Progress() const { return _gameManager->Model->LoadProgress(); }
    bool AreaBought() const { return _gameManager->IsAreaUnlocked(_station->Model.Area); }
    bool Purchasable(int progress) const {
        return EntityUpdatableController::IsPurchasable(AreaBought(), progress,
                                                        _station->Model.TargetPurchaseValue);
    }
    // Shows the supply room's pick-ups of the kind a bought place burns: at once when the room
    // exists, else as soon as it does. None for a place that takes no supply.
    void ShowSupplyPickUps(Game::Config::InventoryType kind);
    void StopShowingSupplyPickUps();
    void InjectFields(Injection::Context& context) override;

private:
    void OnUtilityInit(UtilityController* utility);
    Game::Config::InventoryType _supplyKind = Game::Config::InventoryType::None;
};

// Activates every supply-room spot of the kind (the level starts with them hidden).
void ShowSupplyPickUps(UtilityController* utility, Game::Config::InventoryType kind);

class StationHiddenState;
class StationReadyToPurchaseState;

class StationInitializeState : public StationState {
public:
    void Initialize() override;
};

class StationHiddenState : public StationState {
public:
    void Initialize() override;
    void Dispose() override;

private:
    void OnProgressChanged(int progress);
    void OnAreaPurchased(AreaController* area);
    void OnLvlChanged(int level);
};

class StationReadyToPurchaseState : public StationState {
public:
    void Initialize() override;
    void Dispose() override;
    void PlayerOnItem(ItemController* spot);
    // From the last paid step or from the gem shortcut. The purchase is kept at once (the place
    // saved as bought, its progress granted), so a level left during the waits that follow never
    // loses the payment nor asks for it again; the place opens once the waits are over.
    void Unlock(ItemController* spot);
    bool IsUnlocking() const { return _purchased; }

    // The tutorial step and the camera come this long after the last payment, the place opens
    // this long after them. Both ignore the game's time scale.
    static constexpr float kTutorialDelay = 0.275f;
    static constexpr float kOpenDelay = 0.6f;

private:
    void OnLvlChanged(int level);
    void ShowUnlocked();
    void Open();
    bool _isPlaySFX = false;
    int _prevPrice = 0;
    bool _purchased = false;
};

// The station-named states are these shared ones: their behaviour before the purchase is the same.
using ToiletInitializeState = StationInitializeState;
using ToiletHiddenState = StationHiddenState;
using ToiletReadyToPurchaseState = StationReadyToPurchaseState;
using SaunaInitializeState = StationInitializeState;
using SaunaHiddenState = StationHiddenState;
using SaunaReadyToPurchaseState = StationReadyToPurchaseState;
using RestaurantInitializeState = StationInitializeState;
using RestaurantHiddenState = StationHiddenState;
using RestaurantReadyToPurchaseState = StationReadyToPurchaseState;
using FishFootMassageInitializeState = StationInitializeState;
using FishFootMassageHiddenState = StationHiddenState;
using FishFootMassageReadyToPurchaseState = StationReadyToPurchaseState;

}  // namespace Game::Level
