#pragma once
// The native ad slots. No native-ads network is in the game yet, so a shown holder stays empty;
// what is built is the bookkeeping the screens rely on: which holders are registered, and when
// they may show (never with the remove-ads entitlement, and for a caller that is not a popup, not
// while a popup is up).
#include <vector>

#include "kit/utils/ManualSingletonMono.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace Game::Services {

class NativeAdSlotsManager : public Dask::Utils::ManualSingletonMono<NativeAdSlotsManager> {
public:
    void Init() { _initialized = true; }
    bool IsInitialized() const { return _initialized; }

    // Registers a holder; one already registered is ignored.
    void AddActiveAds(Platform::GameObject* holder);
    void RemoveActiveAds(Platform::GameObject* holder);
    // Shows every registered holder when the condition holds, unless the remove-ads entitlement
    // is owned, no holder is registered, or a caller that is not a popup asks while a popup is up.
    // Returns whether they were shown.
    bool ShowAds(bool condition, bool popupCaller);
    // Hides every registered holder (nothing to hide with the remove-ads entitlement).
    void HideAds();
    int ActiveAdsCount() const;

private:
    bool _initialized = false;
    std::vector<Platform::Handle<Platform::GameObject>> _holders;
};

}  // namespace Game::Services
