#pragma once
// What the ad manager needs of an ad-mediation network, in the order its operations were laid
// out. MaxMediationController implements it on the platform's ad network.
#include <functional>

#include "game/services/AdsType.h"

namespace Game::Services {

class IAdMediationAdapter {
public:
    using Callback = std::function<void()>;
    virtual ~IAdMediationAdapter() = default;
    // Run after a full-screen ad completed (reward earned, or interstitial closed).
    virtual const Callback& adEndCallback() const = 0;
    virtual void adEndCallback(Callback callback) = 0;
    // Run when a full-screen ad is asked for.
    virtual const Callback& adStartCallback() const = 0;
    virtual void adStartCallback(Callback callback) = 0;
    virtual void DestroyBannerAds() = 0;
    virtual bool HasAdBanner() const = 0;
    virtual bool HasLoadedBannerAd() const = 0;
    virtual void HideBannerAds() = 0;
    virtual bool IsShowingBannerAd() const = 0;
    virtual void LoadedBannerAd() = 0;
    virtual void ShowBannerAd() = 0;
    virtual void ShowAd(AdsType placement, Callback onFinish) = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool HasAdIntertitials(AdsType placement) const = 0;
    virtual bool IsRewardedAdShowing() const = 0;
    virtual bool IsInterAdShowing() const = 0;
    // The tracking-permission step; false: there is none to wait for.
    virtual bool InitATT() = 0;
    virtual void Load() = 0;
    virtual void WarmUpBanner() = 0;
    virtual void Init() = 0;
    virtual bool HasAdsRewardedVideo() const = 0;

    // Run when a full-screen ad closes without completing (dismissed early, or it could not be
    // shown at all): screens that hold a choice while an ad plays let it go again.
    virtual const Callback& adDismissedCallback() const = 0;
    virtual void adDismissedCallback(Callback callback) = 0;
};

}  // namespace Game::Services
