#pragma once
// Stand-in for the live-event manager: no event runs.
#include "kit/utils/ManualSingletonMono.h"

namespace Game::LiveOps {

class LiveOpsManager : public Dask::Utils::ManualSingletonMono<LiveOpsManager> {
public:
    void Initialize() {}
};

}  // namespace Game::LiveOps
