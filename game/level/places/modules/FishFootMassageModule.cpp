#include "game/level/places/modules/FishFootMassageModule.h"

#include "game/level/places/modules/StationModuleSupport.h"

namespace Game::Level {

FishFootMassageModule::~FishFootMassageModule() {
    Dispose();
}

void FishFootMassageModule::InjectFields(Injection::Context& context) {
    _gameManager = &context.Get<GameManager>();
    _config = &context.Get<Game::Config::GameConfig>();
    _timer = &context.Get<Game::Core::Timer>();
    _context = context.TryGet<Injection::Context>();
    if (!_context) _context = &context;
    _levelView = context.TryGet<LevelView>();
}

void FishFootMassageModule::Initialize() {
    SetSaunas();
    _timer->ONE_SECOND_TICK() += {this, &FishFootMassageModule::OnDropItem};
}

void FishFootMassageModule::SetSaunas() {
    if (!_view) return;
    if (!_view->IsInitialized()) _view->Init();
    auto facilities = Game::Config::WorldFacilities::Load(_gameManager->Model->Hotel);
    if (!facilities) return;
    for (auto& h : _view->FishFootMassageViews()) {
        FishFootMassageView* v = h.Get();
        if (!v) continue;
        const auto* cfg = FindStationConfig(facilities->FishFootMassages, v->Number(), "FishFootMassage");
        if (!cfg) continue;
        auto massage = std::make_unique<FishFootMassageController>(v, *cfg, *_context);
        AddStationReward(_levelView, *massage, "FishFootMassageModule");
        _gameManager->FishFootMassages.push_back(massage.get());
        _gameManager->Entities.push_back(massage.get());
        _massages.push_back(std::move(massage));
    }
    for (auto& m : _massages) m->Initialize();
}

ItemToiletController* FishFootMassageModule::FindNearestTowel(Platform::Vector3 player) const {
    NearestSpot<ItemToiletController> nearest(player, _config->ToiletItemRadius);
    for (auto* massage : _gameManager->FishFootMassages) {
        // A place that is not bought uses nothing: handing it a towel would only lose the towel.
        if (!massage || !massage->Model.IsPurchased) continue;
        for (auto& [towel, flag] : massage->TowelControllerDictionary())
            if (!towel->IsAvailable()) nearest.Offer(towel);
    }
    return nearest.Best();
}

void FishFootMassageModule::OnDropItem() {
    auto* buffs = _gameManager->Player.Buffs();
    if (!buffs) return;
    if (ItemToiletController* towel = FindNearestTowel(buffs->GetPlayerPosition()))
        _gameManager->FirePlayerTryDropInventory(towel);
}

void FishFootMassageModule::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (!_gameManager) return;
    if (_timer) _timer->ONE_SECOND_TICK() -= {this, &FishFootMassageModule::OnDropItem};
    for (auto* m : _gameManager->FishFootMassages)
        if (m) m->Dispose();
    for (auto& m : _massages) std::erase(_gameManager->Entities, static_cast<EntityController*>(m.get()));
    _gameManager->FishFootMassages.clear();
}

}  // namespace Game::Level
