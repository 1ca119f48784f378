#pragma once
// The desktop ad network: the game's own house ads. A full-screen ad is a picture from the
// content folder with a countdown and a close button; a rewarded ad pays once its countdown has
// run out (closing it earlier pays nothing), an interstitial can be closed after 5 seconds. The
// banner is a strip along the bottom of the screen. Loads finish on the next main-thread drain
// and every impression is reported with a revenue of 0: nobody pays for these.
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Handle.h"
#include "platform/services/AdNetwork.h"

namespace Platform {
class GameObject;
}

namespace Platform::Services {

class HouseAdNetwork final : public IAdNetwork, public std::enable_shared_from_this<HouseAdNetwork> {
public:
    static constexpr float kRewardedSeconds = 15.0f;
    static constexpr float kInterstitialSeconds = 15.0f;
    static constexpr float kInterstitialSkipAfter = 5.0f;
    static constexpr int kLoadFailedNoFill = 204;
    static constexpr int kBannerHeight = 100;

    HouseAdNetwork();
    ~HouseAdNetwork() override;

    void SetListener(AdNetworkListener listener) override { _listener = std::move(listener); }
    void SetUserId(const std::string& id) override { _userId = id; }
    void SetHasUserConsent(bool consent) override { _consent = consent; }
    bool HasUserConsent() const override { return _consent; }
    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }
    void Load(AdFormat format, const std::string& adUnitId) override;
    bool IsReady(AdFormat format) const override;
    void Show(AdFormat format, const std::string& placement) override;
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    bool IsBannerVisible() const override;
    std::string CountryCode() const override { return "ZZ"; }
    void SetFault(AdFault fault) override { _fault = fault; }
    AdFault Fault() const override { return _fault; }

    // The full-screen ad on show, if any, and what its view displays.
    bool IsShowing() const { return _showing.has_value(); }
    AdFormat ShowingFormat() const;
    const std::string& ShowingPlacement() const;
    int SecondsLeft() const;
    bool CanClose() const;
    // Time passes on the ad's countdown (the view calls it every frame, in unscaled time).
    void Tick(float seconds);
    // The close button: ignored while an interstitial cannot be skipped yet.
    void Close();
    // The user id and the number of ads shown, for the developer log and tests.
    const std::string& UserId() const { return _userId; }
    int ShownCount() const { return _shownCount; }

private:
    struct Showing {
        AdFormat format;
        std::string placement;
        std::string adUnitId;
        float elapsed = 0;
        bool rewarded = false;
    };
    void Emit(const std::function<void()>& action);
    void BuildView();
    void UpdateView();
    void DropView();
    void Finish();

    AdNetworkListener _listener;
    AdFault _fault = AdFault::None;
    std::string _userId;
    bool _consent = false;
    bool _initialized = false;
    bool _rewardedReady = false;
    bool _interstitialReady = false;
    bool _bannerLoaded = false;
    bool _bannerVisible = false;
    std::string _rewardedUnit, _interstitialUnit, _bannerUnit;
    std::optional<Showing> _showing;
    int _shownCount = 0;
    Handle<GameObject> _view;
    Handle<GameObject> _banner;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Platform::Services
