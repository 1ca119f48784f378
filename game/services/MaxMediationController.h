#pragma once
// The mediation adapter on the platform's ad network: starts it after the consent step, loads
// rewarded ads, interstitials and the banner with a back-off on failed loads, shows the
// full-screen ad of a placement, runs the caller's completion once the ad has paid (or closed,
// for an interstitial), counts the ads watched and reports each impression to analytics.
#include <cstdint>
#include <string>

#include "game/account/StoredValue.h"
#include "game/services/IAdMediationAdapter.h"
#include "kit/analytics/AnalyticsManager.h"
#include "kit/utils/ManualSingletonMono.h"
#include "platform/async/Task.h"
#include "platform/services/AdNetwork.h"

namespace Game::Services {

struct PlatformAdUnit {
    std::string android;
    std::string ios;
    const std::string& GetPlatformId() const { return android; }
};

// One paid impression, in the shape analytics reports it.
using ImpressionData = Brisko::Analytics::ImpressionData;

class MaxMediationController : public Dask::Utils::ManualSingletonMono<MaxMediationController>,
                               public IAdMediationAdapter {
public:
    MaxMediationController();
    ~MaxMediationController() override;

    const Callback& adEndCallback() const override { return endCallbackAction; }
    void adEndCallback(Callback callback) override { endCallbackAction = std::move(callback); }
    const Callback& adStartCallback() const override { return startCallbackAction; }
    void adStartCallback(Callback callback) override { startCallbackAction = std::move(callback); }
    const Callback& adDismissedCallback() const override { return _dismissedCallbackAction; }
    void adDismissedCallback(Callback callback) override { _dismissedCallbackAction = std::move(callback); }
    void DestroyBannerAds() override;
    // The banner-showing flag answers these two, as it always has.
    bool HasAdBanner() const override { return isBannerShowing; }
    bool IsShowingBannerAd() const override { return isBannerShowing; }
    // Whether a banner has loaded, whatever it shows: the level's banner check needs to tell a
    // loaded hidden banner from a shown one.
    bool HasLoadedBannerAd() const override;
    void HideBannerAds() override;
    void LoadedBannerAd() override;
    void ShowBannerAd() override;
    void ShowAd(AdsType placement, Callback onFinish) override;
    void LoadInterstitial() override;
    bool HasAdIntertitials(AdsType placement) const override;
    bool IsRewardedAdShowing() const override { return isRewardedAdShowing; }
    bool IsInterAdShowing() const override { return isInterAdShowing; }
    bool InitATT() override { return false; }
    void Load() override {}
    void WarmUpBanner() override {}
    void Init() override;
    bool HasAdsRewardedVideo() const override;

    // Unused by the game; kept with the adapter's other banner controls.
    void ToggleBannerVisibility();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void LoadBanner();
    bool IsLoadInterstitial() const;
    bool IsLoadRewardedAd() const;
    const std::string& InterstitialAdUnitId() const { return interstitialAdUnit.GetPlatformId(); }
    const std::string& RewardedAdUnitId() const { return rewardedAdUnit.GetPlatformId(); }
    const std::string& BannerAdUnitId() const { return bannerAdUnit.GetPlatformId(); }

    // Seconds the next load waits after `attempt` failures in a row: 2, 4, ... 64 at most.
    static int RetryDelaySeconds(int attempt);
    int64_t RewardedWatchCount() const { return _rwAdWatchCount.Value(); }
    int64_t InterstitialWatchCount() const { return _itAdWatchCount.Value(); }
    int InterstitialRetryAttempt() const { return interstitialRetryAttempt; }
    int RewardedRetryAttempt() const { return rewardedRetryAttempt; }

    bool IsDebug = false;

private:
    void SubscribeNetwork();
    void OnInitialized();
    void OnRevenuePaidEvent(const Platform::Services::AdImpression& impression);
    void ViewSuccessRw();
    void ViewSuccessInter();
    // The app-open ad, shown at start and on every return; off while its unit id is empty.
    void ShowOpenAdIfReady();
    void Dismissed();
    static Platform::Async::Task<void> InitRoutine(Platform::Handle<MaxMediationController> self);
    static Platform::Async::Task<void> StaggeredAdInit(Platform::Handle<MaxMediationController> self);
    static Platform::Async::Task<void> LoadLater(Platform::Handle<MaxMediationController> self,
                                                 Platform::Services::AdFormat format, int milliseconds);
    static Platform::Async::Task<void> Completed(Platform::Handle<MaxMediationController> self,
                                                 bool rewarded);

    Game::Account::StoredValue<int64_t> _rwAdWatchCount{"AnalyticsCountService.rwAdWatchCount", 0};
    Game::Account::StoredValue<int64_t> _itAdWatchCount{"AnalyticsCountService.itAdWatchCount", 0};
    Callback endCallbackAction;
    Callback startCallbackAction;
    Callback _dismissedCallbackAction;
    Callback _finishCb;
    PlatformAdUnit interstitialAdUnit;
    PlatformAdUnit rewardedAdUnit;
    PlatformAdUnit bannerAdUnit;
    PlatformAdUnit mrecAdUnit;
    PlatformAdUnit appOpenAdUnit;
    bool isBannerShowing = false;
    bool isMRecShowing = false;
    bool isInterAdShowing = false;
    bool isRewardedAdShowing = false;
    bool _rewardEarned = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    bool _initStarted = false;
};

}  // namespace Game::Services
