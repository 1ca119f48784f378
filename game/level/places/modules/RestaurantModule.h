#pragma once
// The level module of the restaurant: builds the world's one restaurant from its view and, while the
// player stands by a table with dishes waiting, asks the supply logistics to serve it.
#include <memory>

#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/core/level/Module.h"
#include "game/level/places/LevelView.h"
#include "game/level/places/modules/RestaurantModuleView.h"
#include "game/level/places/stations/RestaurantController.h"
#include "kit/core/timer/Timer.h"

namespace Game::Level {

class RestaurantModule : public Module<RestaurantModuleView> {
public:
    explicit RestaurantModule(RestaurantModuleView* view) : Module(view) {}
    ~RestaurantModule() override;
    void Initialize() override;
    void Dispose() override;
    RestaurantModuleView* View() const { return _view; }

    void OnDropItem();
    // The nearest table within reach (free tables included); none when no table is in reach.
    ItemRestaurantTableController* FindNearestTable(Platform::Vector3 player) const;

protected:
    void InjectFields(Injection::Context& context) override;

private:
    bool SetRestaurants();
    GameManager* _gameManager = nullptr;
    LevelView* _levelView = nullptr;
    Injection::Context* _context = nullptr;
    Game::Config::GameConfig* _config = nullptr;
    Game::Core::Timer* _timer = nullptr;
    float _counter = 0;
    std::unique_ptr<RestaurantController> _restaurant;
    bool _subscribed = false;
    bool _disposed = false;
};

}  // namespace Game::Level
