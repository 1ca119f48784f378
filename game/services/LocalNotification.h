#pragma once
// Stand-in for local notifications: no notification service yet.
#include "kit/utils/ManualSingletonMono.h"

namespace Game::Services {

class LocalNotification : public Dask::Utils::ManualSingletonMono<LocalNotification> {
public:
    void Init() { _initialized = true; }
    bool IsInitialized() const { return _initialized; }

private:
    bool _initialized = false;
};

}  // namespace Game::Services
