/*
 * Sets the flag that IsInitialized reports and logs that events are not sent.
 */
#include "platform/services/SocialSdk.h"

#include "platform/engine/Log.h"

namespace Platform {

void InitOnlySocialSdk::Init() {
    _initialized = true;
    Debug::Log("[Social] initialised; no social SDK on this platform, so its events are not sent");
}

}  // namespace Platform
