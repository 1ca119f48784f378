#pragma once
// The level module of the saunas and tea rooms: builds them from their views and, while the player
// walks past an empty cabin of a bought one, asks the supply logistics to hand it an item.
#include "game/level/places/modules/SaunaModuleView.h"
#include "game/level/places/modules/StationModule.h"
#include "game/level/places/stations/SaunaController.h"

namespace Game::Level {

struct SaunaStations {
    using View = SaunaModuleView;
    using Station = SaunaController;
    using Spot = ItemToiletController;
    static constexpr StationTick kTick = StationTick::EveryHalfSecond;
    static constexpr bool kNeedsView = false;
    static void Build(StationModule<SaunaStations>& module);
    static void Release(StationModule<SaunaStations>& module);
    // The nearest empty cabin within reach, saunas first and then tea rooms (the best distance
    // carries over, so a tie keeps the sauna's); available cabins are never kept.
    static Spot* FindNearest(const StationModule<SaunaStations>& module, Platform::Vector3 player);
    static void Ask(GameManager& gameManager, Spot* cabin) { gameManager.FirePlayerTryDropInventory(cabin); }
};

class SaunaModule : public StationModule<SaunaStations> {
public:
    using StationModule::StationModule;
    ItemToiletController* FindNearestCabine(Platform::Vector3 player) const { return FindNearest(player); }
};

}  // namespace Game::Level
