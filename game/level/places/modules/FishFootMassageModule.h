#pragma once
// The level module of the foot massages: builds them from their views and, once a second, asks the
// supply logistics to hand a towel to the nearest empty towel shelf of a bought one near the player.
#include "game/level/places/modules/FishFootMassageModuleView.h"
#include "game/level/places/modules/StationModule.h"
#include "game/level/places/stations/FishFootMassageController.h"

namespace Game::Level {

struct FishFootMassageStations {
    using View = FishFootMassageModuleView;
    using Station = FishFootMassageController;
    using Spot = ItemToiletController;
    static constexpr StationTick kTick = StationTick::OncePerSecond;
    static constexpr bool kNeedsView = false;
    static void Build(StationModule<FishFootMassageStations>& module);
    static void Release(StationModule<FishFootMassageStations>& module);
    static Spot* FindNearest(const StationModule<FishFootMassageStations>& module, Platform::Vector3 player);
    static void Ask(GameManager& gameManager, Spot* towel) { gameManager.FirePlayerTryDropInventory(towel); }
};

class FishFootMassageModule : public StationModule<FishFootMassageStations> {
public:
    using StationModule::StationModule;
    ItemToiletController* FindNearestTowel(Platform::Vector3 player) const { return FindNearest(player); }
};

}  // namespace Game::Level
