#pragma once
// Stand-in for the social SDK: initialises once, talks to nobody.
#include "kit/utils/Singleton.h"

namespace Brisko::Analytics {

class FBManager : public Dask::Utils::Singleton<FBManager> {
public:
    void Init() { _initialized = true; }
    bool IsInitialized() const { return _initialized; }

private:
    bool _initialized = false;
};

}  // namespace Brisko::Analytics
