#pragma once
// The area's buy spot takes cash in steps and, where configured, supply units carried to it; once
// both are complete the area is bought. What is left is saved after every change.
#include "game/level/places/areas/AreaStateBase.h"

namespace Game::Level {

class AreaReadyToPurchaseState : public AreaStateBase {
public:
    void Initialize() override;
    void Dispose() override;

    void PlayerOnItem(ItemController* spot);
    void CheckUnlockArea();
    // Units of each configured kind still owed, in configuration order.
    std::vector<int> RemainingCounts() const;

private:
    void LoadRequirement(float radius);
    void OnDeliveredInventoryArea(ItemController* spot);
    void SaveProgress();
    bool _isPlaySFX = false;
    bool _purchased = false;
    int _prevPrice = 0;
    float _counterInventory = 0;
};

}  // namespace Game::Level
