#pragma once
// What the world map asks of the game to travel: the level reload, and the prestige card a slot
// opens before it.
#include <functional>

#include "kit/core/seams/Seam.h"

namespace Game::Progression {

class IWorldTravel : public Dask::Core::SeamImplementation {
public:
    // Loads the level of the world now saved as current.
    virtual void ReloadLevel() = 0;
    // Opens world's prestige card ("PrestigeInfo"), whose go and reset actions call onLoad (closing
    // the map) just before they reload the level; false when the build has no card.
    virtual bool OpenPrestigeCard(int world, std::function<void()> onLoad) = 0;
};

}  // namespace Game::Progression
