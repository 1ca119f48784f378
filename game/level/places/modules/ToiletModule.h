#pragma once
// The level module of the toilet blocks: builds them from their views and, while the player walks
// past an empty cabin of a bought block, asks the supply logistics to hand it an item (every frame
// once 0.5 s has gathered since the last request).
#include "game/level/places/modules/StationModule.h"
#include "game/level/places/modules/ToiletModuleView.h"
#include "game/level/places/stations/ToiletController.h"

namespace Game::Level {

struct ToiletStations {
    using View = ToiletModuleView;
    using Station = ToiletController;
    using Spot = ItemToiletController;
    static constexpr StationTick kTick = StationTick::EveryHalfSecond;
    static constexpr bool kNeedsView = false;
    static void Build(StationModule<ToiletStations>& module);
    static void Release(StationModule<ToiletStations>& module);
    // The nearest cabin of a bought block within reach of the position (horizontally), available
    // or not; none when no cabin is in reach.
    static Spot* FindNearest(const StationModule<ToiletStations>& module, Platform::Vector3 player);
    static void Ask(GameManager& gameManager, Spot* cabin) { gameManager.FirePlayerTryDropInventory(cabin); }
};

class ToiletModule : public StationModule<ToiletStations> {
public:
    using StationModule::StationModule;
    ItemToiletController* FindNearestCabine(Platform::Vector3 player) const { return FindNearest(player); }
};

}  // namespace Game::Level
