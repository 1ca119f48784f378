/*
 * Turns the ad network's events into game state and callbacks. Init installs the listener and then
 * starts the network, whose initialized event sets off the first loads. ShowAd stores the caller's
 * completion and asks for an ad; the outcome comes back through the listener, to Completed for an
 * earned reward or a closed interstitial, and to Dismissed for a failed display or an unpaid
 * close. Delayed work runs in static coroutines that hold a handle and look the controller up
 * again after a wait, so they stop acting once it is gone.
 */
#include "game/services/MaxMediationController.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/services/AdsManager.h"
#include "game/services/ConsentManager.h"
#include "game/services/PlayerStateSnapshotService.h"
#include "kit/analytics/AnalyticsManager.h"
#include "kit/core/Log.h"
#include "kit/ui/UIManager.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"

namespace Game::Services {

REGISTER_COMPONENT(MaxMediationController);

namespace {

using Platform::Services::AdFormat;
using Platform::Services::IAdNetwork;

IAdNetwork& Network() {
    return IAdNetwork::Instance();
}

// The level reported with an ad impression; 0 when there is no current game manager or it has no
// model.
int CurrentLevel() {
    auto* gm = Orl::OrlUtil::Level->CurrentGameManager();
    return gm && gm->Model ? gm->Model->LoadLvl() : 0;
}

// Puts both AdsManager timers back to zero after a completed ad, rewarded ones included, and does
// nothing when no AdsManager is alive.
void ResetAdTimers() {
    if (auto* ads = AdsManager::IsInstanceValid() ? AdsManager::Instance() : nullptr) {
        Game::Log::Info("[MaxMediationController] break-time timer was " + std::to_string(ads->interTimer));
        ads->interTimer = 0;
        ads->AFKTimer = 0;
    }
}

// A stored count that throws while being read is logged and passed over, so one bad value cannot
// stop Init before the listener is installed.
template <class T>
void LoadStored(T& value) {
    try {
        value.Load();
    } catch (const std::exception& e) {
        Game::Log::Warning(std::string("[MaxMediationController] a stored ad count did not read: ") +
                           e.what());
    }
}

}  // namespace

// The desktop network's ad units; a build for a real network supplies its account's ids here.
MaxMediationController::MaxMediationController()
    : interstitialAdUnit{"house-interstitial", "house-interstitial"},
      rewardedAdUnit{"house-rewarded", "house-rewarded"},
      bannerAdUnit{"house-banner", "house-banner"} {}

MaxMediationController::~MaxMediationController() = default;

// Doubles the wait by shifting: attempt 1 gives 1 << 1 = 2 seconds and attempt 3 gives 8. The
// clamp keeps the shift between 0 and 6, so attempt 6 and beyond stay at 64 and a negative attempt
// cannot make the shift undefined.
int MaxMediationController::RetryDelaySeconds(int attempt) {
    return 1 << std::clamp(attempt, 0, 6);
}

// Runs its work once; later calls return at the flag. The listener must be in place before
// InitRoutine starts the network, because the first ad loads hang on the initialized event.
void MaxMediationController::Init() {
    if (_initStarted) return;
    _initStarted = true;
    LoadStored(_rwAdWatchCount);
    LoadStored(_itAdWatchCount);
    SubscribeNetwork();
    InitRoutine(Platform::Handle<MaxMediationController>(this)).Forget();
}

// Static and given a handle instead of using this, since the controller may be destroyed during
// the wait; the handle then yields null and the routine ends.
Platform::Async::Task<void> MaxMediationController::InitRoutine(
    Platform::Handle<MaxMediationController> self) {
    co_await Platform::Async::Delay(500);
    if (!self.Get()) co_return;
    // No attribution service runs on the desktop, so there is no app-instance id to hand over.
    Game::Log::Warning(
        "[MaxMediationController] no app-instance id; the ad network starts without a user id");
    // A stored value of -1 leads to a consent request when a ConsentManager is alive. The network
    // start then moves into the answer's callback, and the co_return below keeps Initialize from
    // running before the player has answered.
    if (ConsentManager::StoredConsent() == -1) {
        auto* consent = ConsentManager::IsInstanceValid() ? ConsentManager::Instance() : nullptr;
        if (consent) {
            consent->RequestConsent([self, consent = Platform::Handle<ConsentManager>(consent)] {
                if (!self.Get()) return;
                // A consent manager that has gone by the time the answer arrives counts as consent
                // not given.
                const bool given = consent.Get() && consent.Get()->HasUserConsent();
                Network().SetHasUserConsent(given);
                Network().Initialize();
            });
            co_return;
        }
    }
    // The stored choice goes to the network at every start: the settings may have changed it.
    ConsentManager::PassStoredConsentToAds();
    Network().Initialize();
}

// The listener is handed to the network and may be called after this controller is gone, so the
// callbacks that need it capture a handle and return when it yields null.
void MaxMediationController::SubscribeNetwork() {
    Platform::Handle<MaxMediationController> self(this);
    Platform::Services::AdNetworkListener l;
    l.initialized = [self] {
        if (auto* c = self.Get()) c->OnInitialized();
    };
    l.loaded = [self](AdFormat format) {
        auto* c = self.Get();
        if (!c) return;
        Game::Log::Info(std::string("[MaxMediationController] loaded ") + ToString(format));
        // A successful load ends the run of failures, so the next failure of that format starts
        // again from the shortest wait.
        if (format == AdFormat::Rewarded) c->rewardedRetryAttempt = 0;
        if (format == AdFormat::Interstitial) c->interstitialRetryAttempt = 0;
        // The banner goes on screen as soon as it has loaded, and the flag is read back from the
        // network instead of being assumed.
        if (format == AdFormat::Banner && c->bannerAdUnit.GetPlatformId().size()) {
            Network().ShowBanner();
            c->isBannerShowing = Network().IsBannerVisible();
        }
    };
    l.loadFailed = [self](AdFormat format, int code) {
        auto* c = self.Get();
        if (!c) return;
        Game::Log::Warning(std::string("[MaxMediationController] ") + ToString(format) +
                           " failed to load, code " + std::to_string(code));
        // A failed banner load is not retried from here; the back-off covers the full-screen
        // formats.
        if (format == AdFormat::Banner) return;
        // The count goes up before the delay is worked out, so the first failure waits 2000 ms and
        // the second 4000. Rewarded ads and interstitials count separately, so trouble with one
        // does not slow the other.
        int& attempt = format == AdFormat::Rewarded ? c->rewardedRetryAttempt : c->interstitialRetryAttempt;
        attempt += 1;
        LoadLater(self, format, RetryDelaySeconds(attempt) * 1000).Forget();
    };
    l.displayFailed = [self](AdFormat format) {
        auto* c = self.Get();
        if (!c) return;
        if (format == AdFormat::Rewarded) {
            c->isRewardedAdShowing = false;
            Dask::UI::UIManager::ShowAlertMessage("Rewarded ad failed to display. Please try again later.",
                                                  Dask::UI::AlertType::Normal);
        } else {
            c->isInterAdShowing = false;
        }
        // ShowAd has already run the start callback, so a display that fails must still report an
        // end, or whatever was paused for the ad would stay paused.
        c->Dismissed();
        LoadLater(self, format, 1000).Forget();
    };
    l.displayed = [](AdFormat format) {
        Game::Log::Info(std::string("[MaxMediationController] displayed ") + ToString(format));
    };
    l.clicked = [self](AdFormat format) {
        if (auto* c = self.Get(); c && format == AdFormat::Interstitial) c->interstitialRetryAttempt = 0;
    };
    l.hidden = [self](AdFormat format) {
        auto* c = self.Get();
        if (!c) return;
        Game::Log::Info(std::string("[MaxMediationController] hidden ") + ToString(format));
        // Fetches a replacement one second after the close, whether or not the ad paid.
        LoadLater(self, format, 1000).Forget();
        if (format == AdFormat::Interstitial) {
            c->ViewSuccessInter();
        } else {
            // Reads and clears the reward mark in one step. If the reward was reported before the
            // close, Completed is already on its way and Dismissed must not run as well; without a
            // reward, closing counts as a dismissal.
            const bool paid = std::exchange(c->_rewardEarned, false);
            c->isRewardedAdShowing = false;
            if (!paid) c->Dismissed();
        }
    };
    l.rewardReceived = [self] {
        if (auto* c = self.Get()) c->ViewSuccessRw();
    };
    l.revenuePaid = [self](const Platform::Services::AdImpression& impression) {
        if (auto* c = self.Get()) c->OnRevenuePaidEvent(impression);
    };
    Network().SetListener(std::move(l));
}

void MaxMediationController::OnInitialized() {
    Game::Log::Info("[MaxMediationController] ad network initialised");
    StaggeredAdInit(Platform::Handle<MaxMediationController>(this)).Forget();
    if (IsDebug) Game::Log::Info("[MaxMediationController] no mediation debugger on the desktop network");
}

// Spreads the first loads out: rewarded at once, the interstitial after 2 seconds, the banner
// after 4. A format with an empty unit id is skipped, but the waits still run.
Platform::Async::Task<void> MaxMediationController::StaggeredAdInit(
    Platform::Handle<MaxMediationController> self) {
    if (auto* c = self.Get(); c && !c->rewardedAdUnit.GetPlatformId().empty())
        Network().Load(AdFormat::Rewarded, c->rewardedAdUnit.GetPlatformId());
    co_await Platform::Async::Delay(2000);
    if (auto* c = self.Get(); c && !c->interstitialAdUnit.GetPlatformId().empty())
        Network().Load(AdFormat::Interstitial, c->interstitialAdUnit.GetPlatformId());
    co_await Platform::Async::Delay(2000);
    if (auto* c = self.Get(); c && !c->bannerAdUnit.GetPlatformId().empty())
        Network().Load(AdFormat::Banner, c->bannerAdUnit.GetPlatformId());
    if (auto* c = self.Get(); c && !c->appOpenAdUnit.GetPlatformId().empty()) c->ShowOpenAdIfReady();
}

void MaxMediationController::ShowOpenAdIfReady() {
    if (appOpenAdUnit.GetPlatformId().empty()) return;
    // The desktop network carries no app-open format: a unit id set for another network waits here.
    Game::Log::Warning("[MaxMediationController] app-open ads are not offered by this ad network");
}

// Loads a format after a delay, used for retries and for replacing a used ad. The unit id is
// looked up after the wait, and an empty one means no load.
Platform::Async::Task<void> MaxMediationController::LoadLater(Platform::Handle<MaxMediationController> self,
                                                              AdFormat format, int milliseconds) {
    co_await Platform::Async::Delay(milliseconds);
    auto* c = self.Get();
    if (!c) co_return;
    const std::string& unit = format == AdFormat::Rewarded       ? c->rewardedAdUnit.GetPlatformId()
                              : format == AdFormat::Interstitial ? c->interstitialAdUnit.GetPlatformId()
                                                                 : c->bannerAdUnit.GetPlatformId();
    if (!unit.empty()) Network().Load(format, unit);
}

bool MaxMediationController::HasLoadedBannerAd() const {
    return Network().IsReady(AdFormat::Banner);
}

void MaxMediationController::DestroyBannerAds() {
    Network().DestroyBanner();
    isBannerShowing = false;
}

void MaxMediationController::HideBannerAds() {
    Network().HideBanner();
    isBannerShowing = false;
}

void MaxMediationController::LoadedBannerAd() {
    if (!bannerAdUnit.GetPlatformId().empty()) Network().Load(AdFormat::Banner, bannerAdUnit.GetPlatformId());
}

void MaxMediationController::ShowBannerAd() {
    Network().ShowBanner();
    // The flag follows what is on screen, so the level's "not showing" check stays true to it.
    isBannerShowing = Network().IsBannerVisible();
}

// Stores the completion first, then runs the start callback before knowing whether an ad is ready.
// That is why the not-ready branches call Dismissed: it lets listeners undo what they did at the
// start. The completion itself runs from Completed, not on a dismissal.
void MaxMediationController::ShowAd(AdsType placement, Callback onFinish) {
    _finishCb = std::move(onFinish);
    if (startCallbackAction) startCallbackAction();
    const std::string name = ToString(placement);
    if (IsRewardedPlacement(placement)) {
        if (Network().IsReady(AdFormat::Rewarded)) {
            isRewardedAdShowing = true;
            // Cleared before showing, so a mark left from an earlier ad cannot make this one look
            // paid when it closes.
            _rewardEarned = false;
            Network().Show(AdFormat::Rewarded, name);
        } else {
            // With nothing ready, this request only starts a load for a later one; the player gets
            // no ad now.
            LoadLater(Platform::Handle<MaxMediationController>(this), AdFormat::Rewarded, 0).Forget();
            Dismissed();
        }
    } else if (placement == AdsType::Break_Time || placement == AdsType::AFK) {
        if (Network().IsReady(AdFormat::Interstitial)) {
            isInterAdShowing = true;
            Network().Show(AdFormat::Interstitial, name);
        } else {
            LoadInterstitial();
            Dismissed();
        }
    }
}

void MaxMediationController::LoadInterstitial() {
    if (!interstitialAdUnit.GetPlatformId().empty())
        Network().Load(AdFormat::Interstitial, interstitialAdUnit.GetPlatformId());
}

// The placement is ignored because one interstitial unit serves them all.
bool MaxMediationController::HasAdIntertitials(AdsType) const {
    return IsLoadInterstitial();
}

// Stricter than IsLoadRewardedAd: a rewarded unit id must be set as well.
bool MaxMediationController::HasAdsRewardedVideo() const {
    return !rewardedAdUnit.GetPlatformId().empty() && IsLoadRewardedAd();
}

bool MaxMediationController::IsLoadInterstitial() const {
    return Network().IsReady(AdFormat::Interstitial);
}

bool MaxMediationController::IsLoadRewardedAd() const {
    return Network().IsReady(AdFormat::Rewarded);
}

// Chooses by the controller's own flag, not by asking the network what is visible.
void MaxMediationController::ToggleBannerVisibility() {
    if (isBannerShowing)
        HideBanner();
    else
        ShowBanner();
}

void MaxMediationController::ShowBanner() {
    Network().ShowBanner();
    isBannerShowing = true;
}

void MaxMediationController::HideBanner() {
    HideBannerAds();
}

void MaxMediationController::DestroyBanner() {
    DestroyBannerAds();
}

void MaxMediationController::LoadBanner() {
    LoadedBannerAd();
}

// Marks the reward at once, so the hidden event can see it, while the completion itself follows
// later from Completed.
void MaxMediationController::ViewSuccessRw() {
    _rewardEarned = true;
    Completed(Platform::Handle<MaxMediationController>(this), true).Forget();
}

void MaxMediationController::ViewSuccessInter() {
    Completed(Platform::Handle<MaxMediationController>(this), false).Forget();
}

// Finishes a paid or closed ad in a fixed order: timers reset, the end callback, the caller's
// completion, then the count and the showing flag. Listeners to the end callback have therefore
// resumed before the caller's reward code runs.
Platform::Async::Task<void> MaxMediationController::Completed(Platform::Handle<MaxMediationController> self,
                                                              bool rewarded) {
    // The reward never runs inside the network's own report.
    co_await Platform::Async::Delay(1);
    auto* c = self.Get();
    if (!c) co_return;
    ResetAdTimers();
    if (c->endCallbackAction) c->endCallbackAction();
    if (c->_finishCb) c->_finishCb();
    // The callbacks above can destroy the controller, so the handle is checked again before its
    // members are touched.
    if (!self.Get()) co_return;
    if (rewarded) {
        c->_rwAdWatchCount.SetValue(c->_rwAdWatchCount.Value() + 1);
        c->isRewardedAdShowing = false;
        Brisko::Analytics::AnalyticsManager::LogRwAdWatchCount(c->_rwAdWatchCount.Value());
        if (PlayerStateSnapshotService::IsInstanceValid())
            PlayerStateSnapshotService::Instance()->OnAdWatched();
    } else {
        c->_itAdWatchCount.SetValue(c->_itAdWatchCount.Value() + 1);
        c->isInterAdShowing = false;
    }
}

// Reports an ad that ended without completing; the caller's completion is not run.
void MaxMediationController::Dismissed() {
    if (_dismissedCallbackAction) _dismissedCallbackAction();
}

// The record is a local whose address goes to analytics, so the pointer is valid only until this
// method returns.
void MaxMediationController::OnRevenuePaidEvent(const Platform::Services::AdImpression& impression) {
    ImpressionData data;
    data.AdFormat = ToString(impression.format);
    data.Revenue = impression.revenue;
    data.CountryCode = Network().CountryCode();
    data.NetworkName = impression.networkName;
    data.AdUnitIdentifier = impression.adUnitId;
    data.Placement = impression.placement;
    Brisko::Analytics::AnalyticsManager::Log_Ad_Impression(&data, CurrentLevel());
    Brisko::Analytics::AnalyticsManager::LogAdsRevenue(&data);
}

}  // namespace Game::Services
