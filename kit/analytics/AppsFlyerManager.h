#pragma once
// Starts the attribution SDK when its scene object starts. The SDK itself is process-wide: the
// analytics manager sends milestones and revenue to it whether or not the object is there.
#include <memory>
#include <string>

#include "kit/utils/ManualSingletonMono.h"
#include "platform/services/AttributionSdk.h"

namespace Brisko::Analytics {

class AppsFlyerManager : public Dask::Utils::ManualSingletonMono<AppsFlyerManager> {
public:
    void Start() override;
    bool IsInit() const { return _isInit; }
    // The device's Android API level; there is none on the desktop.
    int GetSDKLevel() const { return 0; }

    static Platform::IAttributionSdk& Sdk();
    // Tests: a recording SDK in place of the desktop one (none puts it back).
    static void SetSdk(std::shared_ptr<Platform::IAttributionSdk> sdk);

private:
    // Account settings of the attribution service; the desktop build has an account of its own.
    std::string _devKey = "MoorvaleDesktop0000000";
    std::string _appId = "org.moorvale.desktop";
    std::string _oneLinkId = "mrvl";
    bool _isInit = false;
};

}  // namespace Brisko::Analytics
