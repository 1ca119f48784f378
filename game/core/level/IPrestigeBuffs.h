#pragma once
// What the economy formulas read of prestige.
#include "kit/core/seams/Seam.h"

namespace Game {

class IPrestigeBuffs : public Dask::Core::SeamImplementation {
public:
    // The current world's multiplier of the cash a rewarded ad gives.
    virtual float CurrentWorldAdsMultiplier() const = 0;
};

}  // namespace Game
