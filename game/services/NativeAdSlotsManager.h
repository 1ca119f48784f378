#pragma once
// The native ad slots: the holders now on screen, shown and refetched every 10 seconds, hidden
// while a popup opens or a full-screen ad plays, and all kept off for players who own no-ads.
// Start-up calls Init once; the screens that carry a slot register and unregister their holder.
#include <vector>

#include "kit/utils/ManualSingletonMono.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace Platform::Services {
class NativeAdHolder;
}

namespace Game::Services {

class NativeAdSlotsManager : public Dask::Utils::ManualSingletonMono<NativeAdSlotsManager> {
public:
    static constexpr float kRefreshSeconds = 10.0f;

    void Init();
    bool IsInitialized() const { return _initialized; }

    // Registers a holder object (its native-ad holder is added when it has none); one already
    // registered is ignored.
    void AddActiveAds(Platform::GameObject* holder);
    void RemoveActiveAds(Platform::GameObject* holder);
    // Shows every registered holder and asks each for a fresh ad. Returns whether it went ahead:
    // not with no-ads owned, with no holder, with the condition false, or for a caller that is not
    // a popup while a popup is up.
    bool ShowAds(bool condition, bool isPopup);
    // The same, showing what each holder has without fetching.
    bool ShowAdsWithoutFetch(bool condition, bool isPopup);
    void HideAds();
    int ActiveAdsCount() const;
    void Update() override;

    bool IsPauseRefresh() const { return _isPauseRefresh; }
    bool IsWaitingForAdLoaded() const { return _waitingForAdLoaded; }

private:
    bool CanShow(bool condition, bool isPopup) const;
    std::vector<Platform::Services::NativeAdHolder*> Holders() const;
    void OnceASecond();

    bool _initialized = false;
    std::vector<Platform::Handle<Platform::GameObject>> _activeAds;
    float _timer = 0;
    bool _isPauseRefresh = false;
    bool _waitingForAdLoaded = false;
    float _lastTime = 0;
};

}  // namespace Game::Services
