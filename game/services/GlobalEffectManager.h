#pragma once
// Stand-in for the haptics manager: keeps the vibration switch (no haptic device yet).
#include "kit/utils/ManualSingletonMono.h"

namespace Game::Services {

class GlobalEffectManager : public Dask::Utils::ManualSingletonMono<GlobalEffectManager> {
public:
    // The switch under "Vibration_Setting_Key" (1 = on), stored as on when absent.
    void Init();
    bool IsVibrationOn() const { return _vibrationOn; }

private:
    bool _vibrationOn = true;
};

}  // namespace Game::Services
