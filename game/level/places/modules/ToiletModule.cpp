#include "game/level/places/modules/ToiletModule.h"

#include "game/level/places/modules/StationModuleSupport.h"

namespace Game::Level {

ToiletModule::~ToiletModule() {
    Dispose();
}

void ToiletModule::InjectFields(Injection::Context& context) {
    _gameManager = &context.Get<GameManager>();
    _config = &context.Get<Game::Config::GameConfig>();
    _timer = &context.Get<Game::Core::Timer>();
    _context = context.TryGet<Injection::Context>();
    if (!_context) _context = &context;
    _levelView = context.TryGet<LevelView>();
}

void ToiletModule::Initialize() {
    SetToilets();
    _timer->TICK() += {this, &ToiletModule::OnDropItem};
}

void ToiletModule::SetToilets() {
    if (!_view) return;
    if (!_view->IsInitialized()) _view->Init();
    auto facilities = Game::Config::WorldFacilities::Load(_gameManager->Model->Hotel);
    if (!facilities) return;
    for (auto& h : _view->ToiletViews()) {
        ToiletView* v = h.Get();
        if (!v) continue;
        const auto* cfg = FindStationConfig(facilities->Toilets, v->Number(), "ToiletModule");
        if (!cfg) continue;
        auto toilet = std::make_unique<ToiletController>(v, *cfg, *_context);
        AddStationReward(_levelView, *toilet, "ToiletModule");
        _gameManager->Toilets.push_back(toilet.get());
        _gameManager->Entities.push_back(toilet.get());
        _toilets.push_back(std::move(toilet));
    }
    _gameManager->InvalidateCaches();
    for (auto& t : _toilets) t->Initialize();
}

ItemToiletController* ToiletModule::FindNearestCabine(Platform::Vector3 player) const {
    NearestSpot<ItemToiletController> nearest(player, _config->ToiletItemRadius);
    for (auto* toilet : _gameManager->Toilets) {
        // A block that is not bought uses nothing: handing it an item would only lose the item.
        if (!toilet || !toilet->Model.IsPurchased) continue;
        for (auto& [cabin, flag] : toilet->CabinesMap()) nearest.Offer(cabin);
    }
    return nearest.Best();
}

void ToiletModule::OnDropItem() {
    _counter += static_cast<float>(_timer->DeltaTime());
    if (_counter < 0.5f) return;
    auto* buffs = _gameManager->Player.Buffs();
    if (!buffs) return;
    ItemToiletController* cabin = FindNearestCabine(buffs->GetPlayerPosition());
    if (!cabin || cabin->IsAvailable()) return;
    _counter = 0;
    _gameManager->FirePlayerTryDropInventory(cabin);
}

void ToiletModule::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (!_gameManager) return;
    if (_timer) _timer->TICK() -= {this, &ToiletModule::OnDropItem};
    for (auto* t : _gameManager->Toilets)
        if (t) t->Dispose();
    for (auto& t : _toilets) std::erase(_gameManager->Entities, static_cast<EntityController*>(t.get()));
    _gameManager->Toilets.clear();
    _gameManager->InvalidateCaches();
}

}  // namespace Game::Level
