#pragma once
// The one way the game shows ads: rewarded ads in exchange for a bonus, interstitials at a natural
// pause ("break time") and after the player has been idle ("AFK"), and the banner. It sits on the
// mediation adapter and adds the game's rules: when an automatic interstitial is due, the
// countdown before an idle one, the small random reward after each, and the shop's no-ads and
// skip-rewarded entitlements (asked of the shop at each use).
#include <functional>
#include <string>
#include <vector>

#include "game/core/data/OrlItem.h"
#include "game/services/AdsType.h"
#include "game/services/IAdMediationAdapter.h"
#include "kit/core/timer/OneListener.h"
#include "kit/utils/ManualSingletonMono.h"
#include "platform/async/Task.h"

namespace Game::Services {

class MaxMediationController;

// One entry of the remote list of rewards after an automatic interstitial.
struct Inter_Reward {
    std::string Id;
    int Amount = 0;
};

class AdsManager : public Dask::Utils::ManualSingletonMono<AdsManager> {
public:
    float interTimer = 0;
    float AFKTimer = 0;
    bool countingDownInter = false;
    bool disableInter = false;
    Game::Core::Event<int> OnInterTimerChange() { return Game::Core::Event<int>(_onInterTimerChange); }
    void RaiseInterTimerChange(int value) { _onInterTimerChange.Invoke(value); }
    Game::Core::Event<int> OnAFKTimerChange() { return Game::Core::Event<int>(_onAFKTimerChange); }
    void RaiseAFKTimerChange(int value) { _onAFKTimerChange.Invoke(value); }
    // The scene's mediation controller (on the manager's own object) and the adapter in use: the
    // controller unless a test puts another in.
    Platform::Handle<MaxMediationController> mediationController;
    IAdMediationAdapter* adapter = nullptr;
    IAdMediationAdapter* Adapter() const { return adapter; }

    void Awake() override;
    void Update() override;

    bool HasAdsRewardedVideo(AdsType placement) const;
    void WatchRewardedVideo(AdsType placement, std::function<void()> onRewarded);
    // The same, for a caller that must hear of an ad that ends without its reward: onNoReward runs
    // when the ad closes early or cannot show, so no screen waits for a reward forever.
    void WatchRewardedVideo(AdsType placement, std::function<void()> onRewarded,
                            std::function<void()> onNoReward);
    bool HasAdsIntertitials(AdsType placement) const;
    bool WatchInterstitial(AdsType placement, std::function<void()> onFinish);
    void WatchBannerAd(AdsType placement, int level, int alert);
    void HideBannerAds();
    void LoadBannerAds(AdsType placement);
    bool HasLoadedBannerAd() const;
    void DestroyBannerAds();
    bool isShowingBannerAd() const;
    bool HasAdsBanner(AdsType placement) const;
    int GetBannerAdHeight() const { return 100; }
    void ShowInterBreakTime(const std::string& context, int delayMs);
    void PlayInterstitial(AdsType placement, int delayMs);
    void ShowInterAFK();
    void ShowInterstitialCountDownPopup(AdsType placement);
    void ShowPopupInterReward(std::vector<Orl::OrlItem> items, std::string description);

    // The remote list, parsed (ids and members matched without regard to case); the built-in one
    // when the remote text does not parse.
    static std::vector<Inter_Reward> ParseInterRewards(const std::string& json);
    // Every break-time moment the game reported, shown or not, and the last one's label.
    int interBreakTimeRequests = 0;
    std::string lastBreakTimeMoment;

private:
    bool NoAds() const;
    void KeepBannerOffPopups();
    void HookDismissed();
    void InterReward();
    static Platform::Async::Task<void> PlayInterstitialLater(Platform::Handle<AdsManager> self,
                                                             AdsType placement, int delayMs);
    static Platform::Async::Task<void> ShowPopupInterRewardLater(std::vector<Orl::OrlItem> items,
                                                                 std::string description);
    Game::Core::OneListener<int> _onInterTimerChange;
    Game::Core::OneListener<int> _onAFKTimerChange;
    std::function<void()> _onNoReward;
    IAdMediationAdapter* _hookedAdapter = nullptr;
    bool _bannerHiddenForPopup = false;
};

}  // namespace Game::Services
