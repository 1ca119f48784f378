/*
 * Keeps the process-wide attribution SDK in a slot that holds a default one until SetSdk replaces
 * it, and starts that SDK from the component's Start.
 */
#include "kit/analytics/AppsFlyerManager.h"

#include "kit/core/Log.h"
#include "platform/engine/GameObject.h"

namespace Brisko::Analytics {

REGISTER_COMPONENT(AppsFlyerManager);

namespace {
std::shared_ptr<Platform::IAttributionSdk>& SdkSlot() {
    static std::shared_ptr<Platform::IAttributionSdk> sdk =
        std::make_shared<Platform::InitOnlyAttributionSdk>();
    return sdk;
}
}  // namespace

Platform::IAttributionSdk& AppsFlyerManager::Sdk() {
    return *SdkSlot();
}

void AppsFlyerManager::SetSdk(std::shared_ptr<Platform::IAttributionSdk> sdk) {
    SdkSlot() = sdk ? std::move(sdk) : std::make_shared<Platform::InitOnlyAttributionSdk>();
}

void AppsFlyerManager::Start() {
    // The keys and the invite link are handed over before StartSDK, and IsInit() turns true only
    // after it.
    Sdk().InitSDK(_devKey, _appId);
    Sdk().SetAppInviteOneLinkID(_oneLinkId);
    Sdk().StartSDK();
    _isInit = true;
    Game::Log::Info("[AppsFlyer] the attribution SDK is running");
}

}  // namespace Brisko::Analytics
