#pragma once
// Stand-in for the play-time timers: nothing saved yet.
#include "kit/utils/Singleton.h"

namespace Game::Services {

class AnalyticsTimerService : public Dask::Utils::Singleton<AnalyticsTimerService> {
public:
    void Load() {}
};

}  // namespace Game::Services
