#include "game/level/places/modules/SaunaModule.h"

#include "game/level/places/modules/StationModuleSupport.h"

namespace Game::Level {

SaunaModule::~SaunaModule() {
    Dispose();
}

void SaunaModule::InjectFields(Injection::Context& context) {
    _gameManager = &context.Get<GameManager>();
    _config = &context.Get<Game::Config::GameConfig>();
    _timer = &context.Get<Game::Core::Timer>();
    _context = context.TryGet<Injection::Context>();
    if (!_context) _context = &context;
    _levelView = context.TryGet<LevelView>();
}

void SaunaModule::Initialize() {
    SetSaunas();
    _timer->TICK() += {this, &SaunaModule::OnDropItem};
}

void SaunaModule::SetSaunas() {
    if (!_view) return;
    if (!_view->IsInitialized()) _view->Init();
    auto facilities = Game::Config::WorldFacilities::Load(_gameManager->Model->Hotel);
    if (!facilities) return;
    for (auto& h : _view->SaunaViews()) {
        SaunaView* v = h.Get();
        if (!v) continue;
        const bool tea = v->Type() == Orl::EntityType::TeaRoom;
        const auto* cfg = FindStationConfig(tea ? facilities->TeaRooms : facilities->Saunas, v->Number(),
                                            tea ? "TeaRoom" : "Sauna");
        if (!cfg) continue;
        auto sauna = std::make_unique<SaunaController>(v, v->Type(), *cfg, *_context);
        AddStationReward(_levelView, *sauna, "SaunaModule");
        if (v->Type() == Orl::EntityType::Sauna) _gameManager->Saunas.push_back(sauna.get());
        if (tea) _gameManager->TeaRooms.push_back(sauna.get());
        _gameManager->Entities.push_back(sauna.get());
        _saunas.push_back(std::move(sauna));
    }
    _gameManager->InvalidateCaches();
    for (auto& s : _saunas) s->Initialize();
}

ItemToiletController* SaunaModule::FindNearestCabine(Platform::Vector3 player) const {
    NearestSpot<ItemToiletController> nearest(player, _config->ToiletItemRadius);
    for (const auto* list : {&_gameManager->Saunas, &_gameManager->TeaRooms})
        for (auto* place : *list) {
            // A place that is not bought uses nothing: handing it an item would only lose the item.
            if (!place || !place->Model.IsPurchased) continue;
            for (auto& [cabin, flag] : place->CabinesMap())
                if (!cabin->IsAvailable()) nearest.Offer(cabin);
        }
    return nearest.Best();
}

void SaunaModule::OnDropItem() {
    _counter += static_cast<float>(_timer->DeltaTime());
    if (_counter < 0.5f) return;
    auto* buffs = _gameManager->Player.Buffs();
    if (!buffs) return;
    ItemToiletController* cabin = FindNearestCabine(buffs->GetPlayerPosition());
    if (!cabin) return;
    _counter = 0;
    _gameManager->FirePlayerTryDropInventory(cabin);
}

void SaunaModule::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (!_gameManager) return;
    if (_timer) _timer->TICK() -= {this, &SaunaModule::OnDropItem};
    for (auto* s : _gameManager->Saunas)
        if (s) s->Dispose();
    for (auto* s : _gameManager->TeaRooms)
        if (s) s->Dispose();
    for (auto& s : _saunas) std::erase(_gameManager->Entities, static_cast<EntityController*>(s.get()));
    _gameManager->Saunas.clear();
    _gameManager->TeaRooms.clear();
    _gameManager->InvalidateCaches();
}

}  // namespace Game::Level
