#pragma once
// The remote settings a feature reads by key.
#include "game/core/config/RemoteConfigKey.h"
#include "kit/core/seams/Seam.h"

namespace Brisko::Analytics {

class IRemoteSettings : public Dask::Core::SeamImplementation {
public:
    // The whole-number setting; fallback when the remote configuration does not have it.
    virtual int GetInt(RemoteConfigKey key, int fallback) const = 0;
};

}  // namespace Brisko::Analytics
