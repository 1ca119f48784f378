#pragma once
// Stand-in for the ad manager: no mediation adapter, so no ad ever loads or shows; it keeps the
// break-time interstitial timer that the play state counts up.
#include <functional>
#include <memory>
#include <string>
#include <utility>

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
    // The same, for a caller that must hear of a video that ends without its reward: onNoReward
    // runs when the video closes unrewarded (the network reports the close with
    // RewardedVideoClosed) or cannot show at all, so no screen waits forever for a reward.
    void WatchRewardedVideo(AdsType type, std::function<void()> onRewarded,
                            std::function<void()> onNoReward) {
        if (!rewardedVideoPlayer) {
            if (onNoReward) onNoReward();
            return;
        }
        // One video plays at a time: one still open is over now.
        RewardedVideoClosed();
        auto rewarded = std::make_shared<bool>(false);
        _onVideoClosed = [rewarded, onNoReward = std::move(onNoReward)] {
            if (!*rewarded && onNoReward) onNoReward();
        };
        rewardedVideoPlayer(type, [rewarded, onRewarded = std::move(onRewarded)] {
            *rewarded = true;
            if (onRewarded) onRewarded();
        });
    }
    // The network's report that the rewarded video it played has closed, rewarded or not.
    void RewardedVideoClosed() {
        if (auto closed = std::exchange(_onVideoClosed, nullptr)) closed();
    }

private:
    std::function<void()> _onVideoClosed;
    Game::Core::OneListener<int> _onInterTimerChange;
    Game::Core::OneListener<int> _onAFKTimerChange;
};

}  // namespace Game::Services
