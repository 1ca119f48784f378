#pragma once
// The level module of the toilet blocks: builds them from their views and, while the player walks
// past an empty cabin of a bought block, asks the supply logistics to hand it an item (every frame
// once 0.5 s has gathered since the last request).
#include <memory>
#include <vector>

#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/core/level/Module.h"
#include "game/level/places/LevelView.h"
#include "game/level/places/modules/ToiletModuleView.h"
#include "game/level/places/stations/ToiletController.h"
#include "kit/core/timer/Timer.h"

namespace Game::Level {

class ToiletModule : public Module<ToiletModuleView> {
public:
    explicit ToiletModule(ToiletModuleView* view) : Module(view) {}
    ~ToiletModule() override;
    void Initialize() override;
    void Dispose() override;
    ToiletModuleView* View() const { return _view; }

    void OnDropItem();
    // The nearest cabin of a bought block within reach of the position (horizontally), available
    // or not; none when no cabin is in reach.
    ItemToiletController* FindNearestCabine(Platform::Vector3 player) const;
    float Counter() const { return _counter; }

protected:
    void InjectFields(Injection::Context& context) override;

private:
    void SetToilets();
    GameManager* _gameManager = nullptr;
    LevelView* _levelView = nullptr;
    Injection::Context* _context = nullptr;
    Game::Config::GameConfig* _config = nullptr;
    Game::Core::Timer* _timer = nullptr;
    float _counter = 0;
    std::vector<std::unique_ptr<ToiletController>> _toilets;
    bool _disposed = false;
};

}  // namespace Game::Level
