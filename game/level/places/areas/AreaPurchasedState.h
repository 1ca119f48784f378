#pragma once
// A bought area: its floors and walls follow the hotel level, and a partition goes when the area
// beyond it is bought too.
#include <vector>

#include "game/level/places/areas/AreaStateBase.h"

namespace Game::Level {

class AreaPurchasedState : public AreaStateBase {
public:
    void Initialize() override;
    void Dispose() override;

private:
    void OnLvlChanged(int lvl);
    void OnAreaPurchased(AreaController* area);
    std::vector<std::pair<AreaController*, Platform::Handle<HotelWallView>>> _wallAreaMap;
};

}  // namespace Game::Level
