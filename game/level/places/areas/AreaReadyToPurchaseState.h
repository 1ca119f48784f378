#pragma once
// The area's buy spot takes cash in steps and, where configured, supply units carried to it; once
// both are complete the area is bought. The gem button settles everything at once; each rewarded ad
// takes one share of what is left. What is left is saved after every change.
#include <memory>
#include <string>
#include <vector>

#include "game/level/places/areas/AreaStateBase.h"

namespace Game::Level {

class AreaReadyToPurchaseState : public AreaStateBase {
public:
    using Requirements = AreaView::Requirements;

    AreaReadyToPurchaseState();
    void Initialize() override;
    void Dispose() override;

    void PlayerOnItem(ItemController* spot);
    void CheckUnlockArea();
    // Units of each configured kind still owed, in configuration order.
    std::vector<int> RemainingCounts() const;

    // Builds the ad stages: stage s ("ads still needed_supplies left after s ads") for s = 0..R.
    void CalculateRequirementsPerAdsWatch();
    // Redraws and saves what is owed after any change.
    void OnUserTryUnlockUpdate();
    // The ads still needed for what the map says is owed; sets the gem price and the share one ad
    // removes.
    int SetRewardsForWatchAds(const Requirements& remaining);
    // The gem button: everything owed at once for the gem price, or the shop when gems are short.
    void RemoveAllRequirement();
    // The ad button: one rewarded ad removes one share of the cash and of each supply.
    void RemoveSomeRequirement();

    const std::vector<std::string>& LstRequirementAds() const { return _lstRequirementAds; }
    const Requirements& DctInventoryRewardAds() const { return _dctInventoryRewardAds; }
    int GemCost() const { return _gemCost; }
    int CashRewardAds() const { return _cashRewardAds; }

private:
    void LoadRequirement(float radius);
    void OnDeliveredInventoryArea(ItemController* spot);
    void OnHalfSecondTick();
    void PlaySfxAndHaptic();
    void ApplyAdReward();
    void RefreshHud();
    Platform::Vector3 HudPosition() const;
    bool HasRequirementList() const;
    bool _isPlaySFX = false;
    bool _purchased = false;
    int _prevPrice = 0;
    float _counterInventory = 0;
    std::vector<std::string> _lstRequirementAds;
    int _gemCost = 0;
    int _cashRewardAds = 0;
    Requirements _dctInventoryRewardAds;
    // Cleared when the state goes: an ad reward that arrives later finds it gone.
    std::shared_ptr<bool> _alive;
};

}  // namespace Game::Level
