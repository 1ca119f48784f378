#pragma once
// Travel through the player data's level reload and the UI's prestige card.
#include "game/progression/worldmap/IWorldTravel.h"

namespace Game::Progression {

class WorldMapTravel final : public IWorldTravel {
public:
    void ReloadLevel() override;
    bool OpenPrestigeCard(int world, std::function<void()> onLoad) override;
    std::string_view ImplementationName() const override { return "WorldMapTravel"; }
};

}  // namespace Game::Progression
