#pragma once
// A mediation adapter whose ads a test plays by hand: `player` stands for the network showing a
// rewarded ad and calls its callback when the ad has paid; without a player no ad is ready.
// Close() is the player closing the ad early. Interstitials are ready when `interstitialReady`
// is set and complete at once.
#include <functional>
#include <utility>
#include <vector>

#include "game/services/AdsManager.h"
#include "game/services/IAdMediationAdapter.h"

namespace TestDoubles {

class ScriptedAdAdapter final : public Game::Services::IAdMediationAdapter {
public:
    std::function<void(Game::Services::AdsType, std::function<void()>)> player;
    bool interstitialReady = false;
    std::vector<Game::Services::AdsType> shown;
    int interstitialLoads = 0;

    // Puts this adapter under the manager for the life of the test.
    ScriptedAdAdapter& Into(Game::Services::AdsManager* ads) {
        if (ads) ads->adapter = this;
        return *this;
    }
    void Close() {
        if (_dismissed) _dismissed();
    }

    const Callback& adEndCallback() const override { return _end; }
    void adEndCallback(Callback c) override { _end = std::move(c); }
    const Callback& adStartCallback() const override { return _start; }
    void adStartCallback(Callback c) override { _start = std::move(c); }
    const Callback& adDismissedCallback() const override { return _dismissed; }
    void adDismissedCallback(Callback c) override { _dismissed = std::move(c); }
    void DestroyBannerAds() override { bannerShowing = false; }
    bool HasAdBanner() const override { return bannerShowing; }
    bool HasLoadedBannerAd() const override { return bannerLoaded; }
    void HideBannerAds() override { bannerShowing = false; }
    bool IsShowingBannerAd() const override { return bannerShowing; }
    void LoadedBannerAd() override { bannerLoaded = true; }
    void ShowBannerAd() override { bannerShowing = true; }
    void ShowAd(Game::Services::AdsType placement, Callback onFinish) override {
        shown.push_back(placement);
        if (_start) _start();
        if (Game::Services::IsRewardedPlacement(placement)) {
            if (!player) {
                Close();
                return;
            }
            player(placement, [this, onFinish = std::move(onFinish)] {
                if (_end) _end();
                if (onFinish) onFinish();
            });
        } else if (onFinish) {
            if (_end) _end();
            onFinish();
        }
    }
    void LoadInterstitial() override { ++interstitialLoads; }
    bool HasAdIntertitials(Game::Services::AdsType) const override { return interstitialReady; }
    bool IsRewardedAdShowing() const override { return false; }
    bool IsInterAdShowing() const override { return false; }
    bool InitATT() override { return false; }
    void Load() override {}
    void WarmUpBanner() override {}
    void Init() override {}
    bool HasAdsRewardedVideo() const override { return static_cast<bool>(player); }

    bool bannerLoaded = false;
    bool bannerShowing = false;

private:
    Callback _end, _start, _dismissed;
};

}  // namespace TestDoubles
