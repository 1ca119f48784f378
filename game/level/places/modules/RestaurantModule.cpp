#include "game/level/places/modules/RestaurantModule.h"

#include "game/level/places/modules/StationModuleSupport.h"

namespace Game::Level {

RestaurantModule::~RestaurantModule() {
    Dispose();
}

void RestaurantModule::InjectFields(Injection::Context& context) {
    _gameManager = &context.Get<GameManager>();
    _config = &context.Get<Game::Config::GameConfig>();
    _timer = &context.Get<Game::Core::Timer>();
    _context = context.TryGet<Injection::Context>();
    if (!_context) _context = &context;
    _levelView = context.TryGet<LevelView>();
}

void RestaurantModule::Initialize() {
    if (!_view) return;
    SetRestaurants();
    _timer->TICK() += {this, &RestaurantModule::OnDropItem};
    _subscribed = true;
}

bool RestaurantModule::SetRestaurants() {
    if (!_view) return false;
    if (!_view->IsInitialized()) _view->Init();
    if (_view->RestaurantViews().empty()) return false;
    RestaurantView* v = _view->RestaurantViews().front().Get();
    auto facilities = Game::Config::WorldFacilities::Load(_gameManager->Model->Hotel);
    if (!v || !facilities) return false;
    const auto* cfg = FindStationConfig(facilities->Restaurants, v->Number(), "Restaurant");
    if (!cfg) return false;
    _restaurant = std::make_unique<RestaurantController>(v, *cfg, *_context);
    AddStationReward(_levelView, *_restaurant, "RestaurantModule");
    _gameManager->Restaurant = _restaurant.get();
    _gameManager->Entities.push_back(_restaurant.get());
    _restaurant->Initialize();
    return true;
}

ItemRestaurantTableController* RestaurantModule::FindNearestTable(Platform::Vector3 player) const {
    auto* restaurant = _gameManager->Restaurant;
    if (!restaurant || !restaurant->Model.IsPurchased) return nullptr;
    NearestSpot<ItemRestaurantTableController> nearest(player, _config->TableItemRadius);
    for (auto& [table, flag] : restaurant->TablesMap()) nearest.Offer(table);
    return nearest.Best();
}

void RestaurantModule::OnDropItem() {
    _counter += static_cast<float>(_timer->DeltaTime());
    if (_counter < 0.5f) return;
    auto* buffs = _gameManager->Player.Buffs();
    if (!buffs) return;
    ItemRestaurantTableController* table = FindNearestTable(buffs->GetPlayerPosition());
    if (!table || table->IsAvailable()) return;
    _counter = 0;
    _gameManager->FirePlayerTryServeFood(table);
}

void RestaurantModule::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (!_gameManager) return;
    if (_subscribed && _timer) _timer->TICK() -= {this, &RestaurantModule::OnDropItem};
    if (auto* r = _gameManager->Restaurant) r->Dispose();
    if (_restaurant) {
        std::erase(_gameManager->Entities, static_cast<EntityController*>(_restaurant.get()));
        if (_gameManager->Restaurant == _restaurant.get()) _gameManager->Restaurant = nullptr;
    }
}

}  // namespace Game::Level
