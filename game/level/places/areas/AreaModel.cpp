#include "game/level/places/areas/AreaModel.h"

namespace Game::Level {

AreaModel::AreaModel(std::string id, int lvl, const Game::Config::AreaConfig& config)
    : EntityModel(std::move(id), lvl, Orl::EntityType::Area), _config(config) {
    Area = config.Number;
    initPricePurchase = PricePurchase = config.PricePurchase;
    TargetPurchaseValue = config.TargetLvl;
    UpdateModel();
}

}  // namespace Game::Level
