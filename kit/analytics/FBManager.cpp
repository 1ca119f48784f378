/*
 * Holds the social SDK; Init can be repeated, and a null SDK brings back the default.
 */
#include "kit/analytics/FBManager.h"

namespace Brisko::Analytics {

void FBManager::Init() {
    if (!_sdk->IsInitialized()) _sdk->Init();
}

void FBManager::SetSdk(std::shared_ptr<Platform::ISocialSdk> sdk) {
    _sdk = sdk ? std::move(sdk) : std::make_shared<Platform::InitOnlySocialSdk>();
}

}  // namespace Brisko::Analytics
