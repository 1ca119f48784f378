#pragma once
// The garage's road: initialise -> hidden (until its area is bought and progress reaches its
// target) -> ready to buy (paid in steps or with gems) -> available (bought; its upgrade spot shows
// only while the next level can be bought, and takes payments there).
#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/core/ui/HudManager.h"
#include "game/hud/GameView.h"
#include "game/level/places/LevelView.h"
#include "game/level/places/areas/AreaController.h"
#include "game/level/places/parking/GaraController.h"
#include "kit/core/timer/Timer.h"

namespace Game::Level {

class GaraState : public Game::Core::State {
protected:
    GaraController* _room = nullptr;
    Game::Core::Timer* _timer = nullptr;
    // The game screen: the camera the garage's pan and focus steps move.
    Game::UI::GameView* _gameView = nullptr;
    Game::Config::GameConfig* _config = nullptr;
    GameManager* _gameManager = nullptr;

    int WorldLvl() const { return _gameManager->Model->LoadLvl(); }
    int Progress() const { return _gameManager->Model->LoadProgress(); }
    virtual bool AreaBought() const { return _gameManager->IsAreaUnlocked(_room->Model.Area); }
    CameraController* Camera() const { return _gameView ? _gameView->CameraController() : nullptr; }
    void UpdateHiddenWalls(int lvl);

    INJECT_FIELDS(_room, _timer, _gameView, _config, _gameManager)
};

class GaraInitializeState : public GaraState {
public:
    void Initialize() override;
    void Dispose() override {}
};

class GaraHiddenState : public GaraState {
public:
    void Initialize() override;
    void Dispose() override;
    // The level the HUD and the bubble ask for: the garage's area, adjusted for the world's resets.
    int RequiredLevel() const;

protected:
    // The garage's area, found on entry: its purchase is what the hidden garage waits for.
    bool AreaBought() const override { return _area && _area->Model.IsPurchased; }

private:
    AreaController* _area = nullptr;
    void OnProgressChanged(int progress);
    void OnAreaPurchased(AreaController* area);
    void OnLevelChanged(int lvl);
    void PlayerOnItem(ItemController* spot);
};

class GaraReadyToPurchaseState : public GaraState {
public:
    void Initialize() override;
    void Dispose() override;
    void PlayerOnItem(ItemController* spot);
    void UnlockGarage(ItemController* spot = nullptr);

private:
    void OnLevelChanged(int lvl);
    int _prevPrice = 0;
    float _timerJump = 0.3f;
    bool _purchased = false;
};

// Bought. The upgrade is built like a room's: the spot shows only while the next level is within the
// world's progress, takes payments in steps (a part paid is kept over a restart) and raises the
// garage's level, and with it the fee each car pays.
class GaraUpdateState : public GaraState {
public:
    void Initialize() override;
    void Dispose() override;
    void CheckIsUpdatable(int progress);
    void PlayerOnItem(ItemController* spot);
    void UpgradeGarage(ItemController* spot = nullptr);
    bool IsShown() const { return _shown; }
    static constexpr float kUpgradeDelay = 0.275f;

protected:
    LevelView* _levelView = nullptr;
    Game::Managers::HudManager* _hudManager = nullptr;

    INJECT_FIELDS_BASE(GaraState, _levelView, _hudManager)

private:
    void OnTick();
    bool _shown = false;
    bool _purchased = false;
    bool _isPlaySFX = false;
    float _pendingTimer = -1;
};

class GaraAvailableState : public GaraUpdateState {
public:
    void Initialize() override;
};

}  // namespace Game::Level
