#pragma once
// Starts the social SDK once (the start-up sequence calls Init); the analytics manager sends its
// social copies through Sdk().
#include <memory>

#include "kit/utils/Singleton.h"
#include "platform/services/SocialSdk.h"

namespace Brisko::Analytics {

class FBManager : public Dask::Utils::Singleton<FBManager> {
public:
    void Init();
    bool IsInitialized() const { return _sdk->IsInitialized(); }
    Platform::ISocialSdk& Sdk() { return *_sdk; }
    // Tests: a recording SDK in place of the desktop one.
    void SetSdk(std::shared_ptr<Platform::ISocialSdk> sdk);

private:
    std::shared_ptr<Platform::ISocialSdk> _sdk = std::make_shared<Platform::InitOnlySocialSdk>();
};

}  // namespace Brisko::Analytics
