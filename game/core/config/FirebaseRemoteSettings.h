/*
 * Forwards the whole-number read of the IRemoteSettings seam to the shared FirebaseManager at call
 * time and keeps no copy, so fetched values appear once activated.
 */
#pragma once
// The remote settings as FirebaseManager holds them.
#include "game/core/config/FirebaseManager.h"
#include "game/core/config/IRemoteSettings.h"

namespace Brisko::Analytics {

class FirebaseRemoteSettings final : public IRemoteSettings {
public:
    int GetInt(RemoteConfigKey key, int fallback) const override {
        return FirebaseManager::Instance().GetIntConfig(key, fallback);
    }
    std::string_view ImplementationName() const override { return "FirebaseRemoteSettings"; }
};

}  // namespace Brisko::Analytics
