#pragma once
// Stand-in for rate-us: never refreshable.
#include "kit/utils/ManualSingletonMono.h"

namespace Game::UI {

class RateUsManager : public Dask::Utils::ManualSingletonMono<RateUsManager> {
public:
    void Load() {}
    void Initialize() {}
    bool CheckRateRefreshable() const { return false; }
    void RefreshRateUs() {}
};

}  // namespace Game::UI
