#pragma once
// How a pick-up or the VIP offers its reward: the rewarded-ad popup for a kind of bonus.
#include <functional>

#include "game/level/places/bonus/BonusViewType.h"
#include "kit/core/seams/Seam.h"

namespace Game::Level {

class IAdsRewardPopup : public Dask::Core::SeamImplementation {
public:
    // Told when the popup closes: the reward was granted, and gems paid for it.
    using Closed = std::function<void(bool finishAds, bool isUsedGem)>;
    // Opens the popup for that kind; false when none could be shown (closed is then never called).
    virtual bool Open(BonusViewType type, Closed closed) = 0;
};

}  // namespace Game::Level
