#pragma once
// The level module of the saunas and tea rooms: builds them from their views and, while the player
// walks past an empty cabin of a bought one, asks the supply logistics to hand it an item.
#include <memory>
#include <vector>

#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/core/level/Module.h"
#include "game/level/places/LevelView.h"
#include "game/level/places/modules/SaunaModuleView.h"
#include "game/level/places/stations/SaunaController.h"
#include "kit/core/timer/Timer.h"

namespace Game::Level {

class SaunaModule : public Module<SaunaModuleView> {
public:
    explicit SaunaModule(SaunaModuleView* view) : Module(view) {}
    ~SaunaModule() override;
    void Initialize() override;
    void Dispose() override;
    SaunaModuleView* View() const { return _view; }

    void OnDropItem();
    // The nearest empty cabin within reach, saunas first and then tea rooms (the best distance
    // carries over, so a tie keeps the sauna's); available cabins are never kept.
    ItemToiletController* FindNearestCabine(Platform::Vector3 player) const;

protected:
    void InjectFields(Injection::Context& context) override;

private:
    void SetSaunas();
    GameManager* _gameManager = nullptr;
    LevelView* _levelView = nullptr;
    Injection::Context* _context = nullptr;
    Game::Config::GameConfig* _config = nullptr;
    Game::Core::Timer* _timer = nullptr;
    float _counter = 0;
    std::vector<std::unique_ptr<SaunaController>> _saunas;
    bool _disposed = false;
};

}  // namespace Game::Level
