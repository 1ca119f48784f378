#pragma once
// Stand-in for the native ad slots: no ad network yet.
#include "kit/utils/ManualSingletonMono.h"

namespace Game::Services {

class NativeAdSlotsManager : public Dask::Utils::ManualSingletonMono<NativeAdSlotsManager> {
public:
    void Init() { _initialized = true; }
    bool IsInitialized() const { return _initialized; }

private:
    bool _initialized = false;
};

}  // namespace Game::Services
