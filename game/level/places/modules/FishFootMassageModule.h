#pragma once
// The level module of the foot massages: builds them from their views and, once a second, asks the
// supply logistics to hand a towel to the nearest empty towel shelf of a bought one near the player.
#include <memory>
#include <vector>

#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/core/level/Module.h"
#include "game/level/places/LevelView.h"
#include "game/level/places/modules/FishFootMassageModuleView.h"
#include "game/level/places/stations/FishFootMassageController.h"
#include "kit/core/timer/Timer.h"

namespace Game::Level {

class FishFootMassageModule : public Module<FishFootMassageModuleView> {
public:
    explicit FishFootMassageModule(FishFootMassageModuleView* view) : Module(view) {}
    ~FishFootMassageModule() override;
    void Initialize() override;
    void Dispose() override;
    FishFootMassageModuleView* View() const { return _view; }

    void OnDropItem();
    ItemToiletController* FindNearestTowel(Platform::Vector3 player) const;

protected:
    void InjectFields(Injection::Context& context) override;

private:
    void SetSaunas();
    GameManager* _gameManager = nullptr;
    LevelView* _levelView = nullptr;
    Injection::Context* _context = nullptr;
    Game::Config::GameConfig* _config = nullptr;
    Game::Core::Timer* _timer = nullptr;
    std::vector<std::unique_ptr<FishFootMassageController>> _massages;
    bool _disposed = false;
};

}  // namespace Game::Level
