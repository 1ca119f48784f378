#pragma once
// Stand-in for the ad manager: no mediation adapter, so no ad ever loads or shows; it keeps the
// break-time interstitial timer that the play state counts up.
#include <functional>
#include <string>

#include "game/services/AdsType.h"
#include "game/services/IAdMediationAdapter.h"
#include "kit/core/timer/OneListener.h"
#include "kit/utils/ManualSingletonMono.h"

namespace Game::Services {

class AdsManager : public Dask::Utils::ManualSingletonMono<AdsManager> {
public:
    IAdMediationAdapter* adapter = nullptr;
    float interTimer = 0;
    Game::Core::Event<int> OnInterTimerChange() { return Game::Core::Event<int>(_onInterTimerChange); }
    void RaiseInterTimerChange(int value) { _onInterTimerChange.Invoke(value); }
    // The idle timer (seconds since the last touch) and the countdown popup's flag.
    float AFKTimer = 0;
    bool countingDownInter = false;
    Game::Core::Event<int> OnAFKTimerChange() { return Game::Core::Event<int>(_onAFKTimerChange); }
    void RaiseAFKTimerChange(int value) { _onAFKTimerChange.Invoke(value); }

    // One-second step of the idle-player interstitial; nothing to show without an adapter.
    void ShowInterAFK() {}
    bool HasLoadedBannerAd() const { return false; }
    bool HasAdsBanner(AdsType) const { return false; }
    bool isShowingBannerAd = false;
    void WatchBannerAd(AdsType, int level, int alert) {
        (void)level;
        (void)alert;
    }
    void HideBannerAds() { isShowingBannerAd = false; }
    // Break-time interstitial after a popup closed; without an adapter it only counts the asks.
    void ShowInterBreakTime(const std::string& where, int delayMs) {
        (void)where;
        (void)delayMs;
        ++interBreakTimeRequests;
    }
    int interBreakTimeRequests = 0;

    // Rewarded videos come from the mediation network; with none wired in, none is ever ready.
    // The player stands in for the network (tests install one): it plays the video and calls the
    // reward back only when it was watched to the end.
    std::function<void(AdsType, std::function<void()>)> rewardedVideoPlayer;
    bool HasAdsRewardedVideo(AdsType) const { return static_cast<bool>(rewardedVideoPlayer); }
    void WatchRewardedVideo(AdsType type, std::function<void()> onRewarded) {
        if (rewardedVideoPlayer) rewardedVideoPlayer(type, std::move(onRewarded));
    }

private:
    Game::Core::OneListener<int> _onInterTimerChange;
    Game::Core::OneListener<int> _onAFKTimerChange;
};

}  // namespace Game::Services
