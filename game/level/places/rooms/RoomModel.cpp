#include "game/level/places/rooms/RoomModel.h"

namespace Game::Level {

RoomModel::RoomModel(std::string id, int lvl, const Game::Config::RoomConfig& config, int visualIndex)
    : EntityModel(std::move(id), lvl, Orl::EntityType::Room), VisualIndex(visualIndex), _config(config) {
    Area = config.Area;
    initPricePurchase = PricePurchase = config.PricePurchase;
    TargetPurchaseValue = config.TargetPurchaseProgress;
    PurchaseProgressReward = config.PurchaseProgressReward;
    UpdateProgressReward = config.UpdateProgressReward;
    UpdateModel();
}

void RoomModel::GetUpdatedValues() {
    if (LvlNext < 0 || LvlNext >= GetLvlLength()) {
        initPriceUpdate = PriceUpdate = 0;
        return;
    }
    const auto& next = _config.Lvls[static_cast<size_t>(LvlNext)];
    initPriceUpdate = PriceUpdate = next.PriceUpdate;
    TargetUpdateProgress = next.TargetUpdateProgress;
}

const Game::Config::RoomLvlConfig* RoomModel::CurrentLvl() const {
    if (_config.Lvls.empty()) return nullptr;
    const int i = Lvl >= 0 && Lvl < GetLvlLength() ? Lvl : 0;
    return &_config.Lvls[static_cast<size_t>(i)];
}

}  // namespace Game::Level
