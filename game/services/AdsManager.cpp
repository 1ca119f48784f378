/*
 * Turns the game's ad requests into calls on one adapter, after asking the shop what the player
 * owns. A break-time report or an idle count that reaches its limit goes through PlayInterstitial
 * to WatchInterstitial, and an ad that shows resets its own timer; the finish callback then draws
 * a reward, grants it and opens the rewards popup. A rewarded ad instead settles once, as paid or
 * unpaid. The banner is checked each frame against open popups. No ad can show until adapter is
 * set, which Awake does when the controller sits on the same object.
 */
#include "game/services/AdsManager.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <utility>

#include "game/core/config/FirebaseManager.h"
#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/hud/RateUsManager.h"
#include "game/hud/SmallHudViews.h"
#include "game/hud/TutorialCtl.h"
#include "game/level/characters/CameraController.h"
#include "game/level/characters/PlayerController.h"
#include "game/services/MaxMediationController.h"
#include "game/services/RewardsPopupOnPlayer.h"
#include "game/shop/ShopIAPController.h"
#include "game/ui/UIInterCountDownPopup.h"
#include "game/ui/UIRewardPopup.h"
#include "kit/core/Log.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIManager.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/input/Input.h"

namespace Game::Services {

REGISTER_COMPONENT(AdsManager);

namespace {

using Brisko::Analytics::FirebaseManager;
using Brisko::Analytics::RemoteConfigKey;

int Remote(RemoteConfigKey key, int fallback) {
    return FirebaseManager::Instance().GetIntConfig(key, fallback);
}

Game::GameManager* Level() {
    return Orl::OrlUtil::Level->CurrentGameManager();
}

int Progress() {
    auto* gm = Level();
    return gm && gm->Model ? gm->Model->LoadProgress() : 0;
}

Game::Shop::ShopIAPController* Shop() {
    return Game::Shop::ShopIAPController::IsInstanceValid() ? Game::Shop::ShopIAPController::Instance()
                                                            : nullptr;
}

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

constexpr const char* kDefaultInterRewards =
    R"([{"id":"coin","amount":200},{"id":"clover","amount":1},{"id":"spd","amount":30}])";

}  // namespace

void AdsManager::Awake() {
    ManualSingletonMono::Awake();
    // A second manager that is not the singleton instance stops here and takes no adapter.
    if (!IsInstanceValid() || Instance() != this) return;
    if (auto* controller = gameObject()->GetComponent<MaxMediationController>()) {
        mediationController = Platform::Handle<MaxMediationController>(controller);
        adapter = controller;
    }
}

void AdsManager::Update() {
    // A touch or a held main button restarts the idle count that ShowInterAFK builds up.
    if (Platform::Input::touchCount() > 0 || Platform::Input::GetMouseButton(0)) AFKTimer = 0;
    KeepBannerOffPopups();
}

void AdsManager::KeepBannerOffPopups() {
    // The banner is drawn over the game along the bottom of the screen, where popups keep their
    // buttons: like the native slots, it steps aside while a popup is open and comes back after.
    if (!adapter) return;
    const bool popupOpen =
        Dask::UI::UIManager::IsInstanceValid() && Dask::UI::UIManager::Instance()->HasVisiblePopup();
    // The flag is set only when a banner was really up, so closing a popup does not bring out a
    // banner nobody had shown.
    if (popupOpen && adapter->IsShowingBannerAd()) {
        adapter->HideBannerAds();
        _bannerHiddenForPopup = true;
    } else if (!popupOpen && _bannerHiddenForPopup) {
        _bannerHiddenForPopup = false;
        // No-ads is asked again here because the pack may have been bought while the popup was
        // open.
        if (!NoAds() && adapter->HasLoadedBannerAd()) adapter->ShowBannerAd();
    }
}

bool AdsManager::NoAds() const {
    auto* shop = Shop();
    // Without a shop instance the answer is false, so ads stay on.
    return shop && shop->HasPurchasedRemoveAdsPack();
}

bool AdsManager::HasAdsRewardedVideo(AdsType) const {
    return adapter && adapter->HasAdsRewardedVideo();
}

void AdsManager::WatchRewardedVideo(AdsType placement, std::function<void()> onRewarded) {
    WatchRewardedVideo(placement, std::move(onRewarded), nullptr);
}

void AdsManager::WatchRewardedVideo(AdsType placement, std::function<void()> onRewarded,
                                    std::function<void()> onNoReward) {
    // Comes before the adapter check, so the pack pays even with no adapter. onRewarded then runs
    // inside this call, before it returns.
    if (auto* shop = Shop(); shop && shop->HasPurchasedSkippedRewarded()) {
        Game::Log::Info("[AdsManager] skip-rewarded owned: " + ToString(placement) + " pays without an ad");
        if (onRewarded) onRewarded();
        return;
    }
    if (!adapter) {
        if (onNoReward) onNoReward();
        return;
    }
    // Must come before ShowAd, or this ad's dismissal could go unheard.
    HookDismissed();
    // Only the latest ad's caller hears that it ended unpaid.
    auto settled = std::make_shared<bool>(false);
    // Both callbacks share settled, so whichever comes first wins and the other does nothing. When
    // the reward arrives and the ad then closes, the dismissal finds settled true and onNoReward
    // stays silent.
    _onNoReward = [settled, onNoReward = std::move(onNoReward)] {
        if (std::exchange(*settled, true)) return;
        if (onNoReward) onNoReward();
    };
    adapter->ShowAd(placement, [settled, onRewarded = std::move(onRewarded)] {
        if (std::exchange(*settled, true)) return;
        if (onRewarded) onRewarded();
    });
}

void AdsManager::HookDismissed() {
    // One hook per adapter is enough; without this check each rewarded ad would wrap the callback
    // again and the chain would keep growing.
    if (_hookedAdapter == adapter) return;
    _hookedAdapter = adapter;
    // Added to what is already there: the native ad slots listen too.
    Platform::Handle<AdsManager> self(this);
    adapter->adDismissedCallback([self, before = adapter->adDismissedCallback()] {
        if (before) before();
        // The member is emptied before the call, so a callback that starts another rewarded ad
        // keeps the new ad's _onNoReward.
        if (auto* ads = self.Get())
            if (auto noReward = std::exchange(ads->_onNoReward, nullptr)) noReward();
    });
}

bool AdsManager::HasAdsIntertitials(AdsType placement) const {
    return adapter && adapter->HasAdIntertitials(placement);
}

// True means an ad was asked to show and onFinish was handed to the adapter. On false onFinish is
// dropped and will not run.
bool AdsManager::WatchInterstitial(AdsType placement, std::function<void()> onFinish) {
    if (NoAds()) {
        Game::Log::Info("[AdsManager] no-ads owned: no interstitial for " + ToString(placement));
        return false;
    }
    if (!adapter) return false;
    if (adapter->HasAdIntertitials(placement)) {
        // The dismissal hook fires for whatever ad closes, so a callback left from an earlier
        // rewarded ad must not be set off by this interstitial.
        _onNoReward = nullptr;
        adapter->ShowAd(placement, std::move(onFinish));
        return true;
    }
    // Nothing is ready, so a load is started for a later request; this one is not queued.
    adapter->LoadInterstitial();
    return false;
}

void AdsManager::WatchBannerAd(AdsType placement, int, int alert) {
    // Also takes down a banner already up, as when the pack is bought while one shows.
    if (NoAds()) {
        HideBannerAds();
        Game::Log::Info("[AdsManager] no-ads owned: no banner for " + ToString(placement));
        return;
    }
    if (alert) Dask::UI::UIManager::ShowAlertMessage("Show Banner Ad", Dask::UI::AlertType::Normal);
    if (adapter) adapter->ShowBannerAd();
}

void AdsManager::HideBannerAds() {
    // Hidden on purpose (below its unlock, or no-ads): closing a popup does not bring it back.
    _bannerHiddenForPopup = false;
    if (adapter) adapter->HideBannerAds();
}

void AdsManager::LoadBannerAds(AdsType placement) {
    if (NoAds()) {
        Game::Log::Info("[AdsManager] no-ads owned: no banner load for " + ToString(placement));
        return;
    }
    if (adapter) adapter->LoadedBannerAd();
}

bool AdsManager::HasLoadedBannerAd() const {
    return adapter && adapter->HasLoadedBannerAd();
}

void AdsManager::DestroyBannerAds() {
    // Cleared so that closing a popup does not try to bring back a destroyed banner.
    _bannerHiddenForPopup = false;
    if (adapter) adapter->DestroyBannerAds();
}

bool AdsManager::isShowingBannerAd() const {
    return adapter && adapter->IsShowingBannerAd();
}

bool AdsManager::HasAdsBanner(AdsType) const {
    return !(adapter && adapter->HasAdBanner());
}

void AdsManager::ShowInterBreakTime(const std::string& context, int delayMs) {
    ++interBreakTimeRequests;
    lastBreakTimeMoment = context;
    const int interval = Orl::OrlUtil::GetTimeShowInterAds();
    Game::Log::Info("[AdsManager] break time at " + context + ": timer " + std::to_string(interTimer) +
                    " of " + std::to_string(interval) + ", ready " +
                    std::to_string(HasAdsIntertitials(AdsType::Break_Time)) + ", disabled " +
                    std::to_string(disableInter) + ", no-ads " + std::to_string(NoAds()));
    // With an interval of 60, a timer of 59.5 stops here and 60 goes on. The timer is not reset at
    // this point, so if no ad shows, the next break-time moment tries again.
    if (interTimer < static_cast<float>(interval)) return;
    Game::Log::Info("[AdsManager] a break-time interstitial is about to show");
    PlayInterstitial(AdsType::Break_Time, delayMs);
}

void AdsManager::PlayInterstitial(AdsType placement, int delayMs) {
    // Stops the automatic interstitials of both kinds; a direct call to WatchInterstitial does not
    // look at disableInter.
    if (disableInter) return;
    // The task is not awaited and may outlast the manager, so it gets a handle instead of this.
    PlayInterstitialLater(Platform::Handle<AdsManager>(this), placement, delayMs).Forget();
}

Platform::Async::Task<void> AdsManager::PlayInterstitialLater(Platform::Handle<AdsManager> self,
                                                              AdsType placement, int delayMs) {
    // With no delay the ad is asked for within the calling frame, so two break-time moments in one
    // frame show one ad: the first resets the timer.
    if (delayMs > 0) co_await Platform::Async::Delay(delayMs);
    // Looked up after the wait, since the manager may have been destroyed during it.
    auto* ads = self.Get();
    if (!ads) co_return;
    auto reward = [self] {
        if (auto* a = self.Get()) a->InterReward();
    };
    if (placement == AdsType::Break_Time) {
        const bool shown = ads->WatchInterstitial(AdsType::Break_Time, reward);
        Game::Log::Info(std::string("[AdsManager] break-time interstitial ") +
                        (shown ? "shown" : "not shown"));
        // Only an ad that was shown restarts the wait; a failed try leaves the timer where it is.
        if (shown) ads->interTimer = 0;
    } else if (placement == AdsType::AFK) {
        if (ads->WatchInterstitial(AdsType::AFK, reward)) ads->AFKTimer = 0;
    }
}

// Each call that passes the checks adds 1 to AFKTimer, so the caller's pace sets what afk_time
// measures. The early returns come before the increment and hold the count without resetting it.
void AdsManager::ShowInterAFK() {
    auto* gm = Level();
    const int progress = Progress();
    // A missing level or model counts as world 1, where the progress limit applies. With the
    // fallback of 12, progress 5 stops in world 1 but goes on in world 2.
    const bool world1 = !gm || !gm->Model || gm->Model->Hotel == 1;
    if (progress < Remote(RemoteConfigKey::progress_show_afk_ads, 12) && world1) return;
    if (Game::UI::SplashScreenHudView::IsSplashScreenOn()) return;
    if (adapter && (adapter->IsRewardedAdShowing() || adapter->IsInterAdShowing())) return;
    if (auto* rateUs =
            Game::UI::RateUsManager::IsInstanceValid() ? Game::UI::RateUsManager::Instance() : nullptr;
        rateUs && rateUs->IsFormOpened())
        return;
    AFKTimer += 1;
    RaiseAFKTimerChange(static_cast<int>(AFKTimer));
    const int afk = Remote(RemoteConfigKey::afk_time, 60);
    // With the fallbacks 60 and 3 the countdown is asked for from count 57 and the ad at 60. If no
    // ad shows, the count stays past the limit and each further call tries again.
    if (AFKTimer >= static_cast<float>(afk - Remote(RemoteConfigKey::countdown_inter_ads, 3)))
        ShowInterstitialCountDownPopup(AdsType::AFK);
    if (AFKTimer >= static_cast<float>(afk)) PlayInterstitial(AdsType::AFK, 0);
}

void AdsManager::ShowInterstitialCountDownPopup(AdsType placement) {
    // No countdown is opened for an ad that is not ready or that the player has paid to avoid.
    if (!HasAdsIntertitials(placement) || NoAds()) return;
    if (!Dask::UI::UIManager::HasPopupInDatabase("InterCountDown")) return;
    // The idle check asks again at each count, so a countdown already on screen must not be opened
    // twice.
    if (Dask::UI::UIManager::GetVisiblePopup("InterCountDown")) return;
    auto param = std::make_shared<Game::UI::UIInterCountDownPopup::Param>();
    param->AdsType = placement;
    Dask::UI::UIManager::ShowPopup("InterCountDown", param);
}

std::vector<Inter_Reward> AdsManager::ParseInterRewards(const std::string& json) {
    auto parse = [](const std::string& text) {
        std::vector<Inter_Reward> rewards;
        const auto doc = nlohmann::json::parse(text);
        for (const auto& entry : doc) {
            Inter_Reward reward;
            // Walks the members instead of looking them up, because JSON keys are case-sensitive
            // and "ID" or "Amount" must match too. A member of the wrong type is skipped, leaving
            // an empty Id or an Amount of 0.
            for (auto it = entry.begin(); it != entry.end(); ++it) {
                const std::string key = Lower(it.key());
                if (key == "id" && it->is_string()) reward.Id = it->get<std::string>();
                if (key == "amount" && it->is_number()) reward.Amount = it->get<int>();
            }
            rewards.push_back(std::move(reward));
        }
        return rewards;
    };
    // Besides broken syntax, an entry such as a bare number lands in the catch, because key()
    // throws on it. An empty array parses normally and gives an empty list.
    try {
        return parse(json);
    } catch (const std::exception& e) {
        Game::Log::Warning(std::string("[AdsManager] rewards_inter_ads does not parse: ") + e.what());
        return parse(kDefaultInterRewards);
    }
}

void AdsManager::InterReward() {
    const auto rewards = ParseInterRewards(FirebaseManager::Instance().GetStringConfig(
        RemoteConfigKey::rewards_inter_ads, kDefaultInterRewards));
    if (rewards.empty()) return;
    // The index stays in bounds only because Range leaves out its upper limit; the empty list has
    // already returned.
    const Inter_Reward& pick = rewards[Platform::Random::Range(0, static_cast<int>(rewards.size()))];
    const std::string description = Dask::Localization::TextLocalizer::GetString(
        "txtThanksAds", Dask::Localization::LocalizationCategory::NONE);
    const std::string id = Lower(pick.Id);
    auto* gm = Level();
    std::vector<Orl::OrlItem> items;
    // Adds to the level's resources and to the popup's list in one step, so both use the same type
    // and count.
    auto grant = [&](Orl::OrlItemType type, int count, Orl::ResourceSource source) {
        Orl::OrlItem item(type, count);
        if (gm) gm->AddAResource(item, source, Orl::ResourceCategory::Reward, Orl::Booster::None);
        items.push_back(item);
    };
    if (id == "coin") {
        // Coins grow with the level, held between 1 and 8: an amount of 200 gives 600 at level 3
        // and 1600 at level 12. Without a level or model the factor is 1.
        const int level = gm && gm->Model ? std::clamp(gm->Model->LoadLvl(), 1, 8) : 1;
        grant(Orl::OrlItemType::Cash, pick.Amount * level, Orl::ResourceSource::InterAdsCoin);
    } else if (id == "clover") {
        grant(Orl::OrlItemType::Clover, pick.Amount, Orl::ResourceSource::InterAdsClover);
    } else if (id == "gem") {
        grant(Orl::OrlItemType::Gem, pick.Amount, Orl::ResourceSource::InterAdsGem);
    } else if (id == "spd") {
        // The ride granted as any speed bonus is: the buff without a mount, the speed pick-up
        // hidden with its spot freed (it would sell what the player already has), and the
        // pick-up's popup closed. The row shows the seconds the ride adds (written in minutes).
        grant(Orl::OrlItemType::Mount, pick.Amount, Orl::ResourceSource::None);
        Dask::UI::UIManager::HidePopup("AdsRewards", true);
    }
    // An id that matches no branch grants nothing, so no rewards popup opens for it.
    if (!items.empty()) ShowPopupInterReward(std::move(items), description);
    Dask::UI::UIManager::HidePopup("InterCountDown", true);
}

void AdsManager::ShowPopupInterReward(std::vector<Orl::OrlItem> items, std::string description) {
    // Not awaited, so the items and text are moved into the task and do not depend on the caller's
    // locals.
    ShowPopupInterRewardLater(std::move(items), std::move(description)).Forget();
}

Platform::Async::Task<void> AdsManager::ShowPopupInterRewardLater(std::vector<Orl::OrlItem> items,
                                                                  std::string description) {
    // Passes on the task made by RewardsPopupOnPlayer without awaiting it, so this function is not
    // itself a coroutine.
    return RewardsPopupOnPlayer::Show(std::move(items), std::move(description));
}

}  // namespace Game::Services
