#pragma once
// The ad network the game's mediation adapter drives: full-screen rewarded ads and interstitials,
// a banner strip, consent and paid-impression reports. A desktop build has no ad network to sign
// up with, so the default network shows the game's own house ads (HouseAdNetwork). Every event
// reaches the listener on the main thread.
#include <functional>
#include <memory>
#include <string>

namespace Platform::Services {

enum class AdFormat { Rewarded, Interstitial, Banner };

const char* ToString(AdFormat format);

// What a paid impression carries.
struct AdImpression {
    AdFormat format = AdFormat::Rewarded;
    std::string networkName;
    std::string adUnitId;
    std::string placement;
    double revenue = 0;
};

// The network's reports. Unset members are skipped.
struct AdNetworkListener {
    std::function<void()> initialized;
    std::function<void(AdFormat)> loaded;
    std::function<void(AdFormat, int errorCode)> loadFailed;
    std::function<void(AdFormat)> displayFailed;
    std::function<void(AdFormat)> displayed;
    std::function<void(AdFormat)> clicked;
    // A full-screen ad has closed, rewarded or not.
    std::function<void(AdFormat)> hidden;
    // A rewarded ad was watched long enough to earn its reward; hidden follows when it closes.
    std::function<void()> rewardReceived;
    std::function<void(const AdImpression&)> revenuePaid;
};

// A developer setting (never in a release build's settings screen): what goes wrong on purpose.
enum class AdFault {
    None,
    NotReady,              // every load fails, so no ad is ever ready
    ShowFails,             // ads load but fail to display
    DismissWithoutReward,  // a full-screen ad closes by itself before it has paid
};

// Reads "none", "not-ready", "show-fails" or "dismiss"; anything else is none.
AdFault ParseAdFault(const std::string& text);

class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;
    virtual void SetListener(AdNetworkListener listener) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual bool HasUserConsent() const = 0;
    // Starts the network; initialized follows.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsReady(AdFormat format) const = 0;
    // Shows a loaded full-screen ad; without one, displayFailed follows.
    virtual void Show(AdFormat format, const std::string& placement) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual bool IsBannerVisible() const = 0;
    virtual std::string CountryCode() const = 0;
    virtual void SetFault(AdFault fault) = 0;
    virtual AdFault Fault() const = 0;

    // The network of the run: house ads unless the app or a test sets another.
    static IAdNetwork& Instance();
    // Replaces the network; none goes back to a fresh house-ad network.
    static void Set(std::shared_ptr<IAdNetwork> network);
};

}  // namespace Platform::Services
