#include "platform/services/AttributionSdk.h"

#include "platform/engine/Log.h"

namespace Platform {

void InitOnlyAttributionSdk::InitSDK(std::string_view, std::string_view appId) {
    // The developer key is an account secret: never logged.
    _initialised = true;
    Debug::Log("[Attribution] initialised for " + std::string(appId));
}

void InitOnlyAttributionSdk::StartSDK() {
    _started = _initialised;
    Debug::Log("[Attribution] started; no attribution SDK on this platform, so its events are not sent");
}

}  // namespace Platform
