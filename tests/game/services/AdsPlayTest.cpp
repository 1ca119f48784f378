// Ads through the whole chain the game runs: the ad manager, the mediation controller and the
// desktop house-ad network, with the shipped ad-bonus, reward and countdown popups. An ad pays only
// once its countdown has run out; closed early, failed or never ready, it pays nothing; the
// break-time and idle interstitials come at their times; consent reaches the network on the first
// run and when it is withdrawn; the native slots come back after any full-screen ad.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/config/FirebaseManager.h"
#include "game/core/config/OrlDefine.h"
#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/level/places/bonus/BonusController.h"
#include "game/level/places/bonus/BonusStates.h"
#include "game/level/places/entities/ItemController.h"
#include "game/level/places/entities/UtilityController.h"
#include "game/services/AdsManager.h"
#include "game/services/ConsentManager.h"
#include "game/services/MaxMediationController.h"
#include "game/services/NativeAdSlotsManager.h"
#include "game/services/PlayerStateSnapshotService.h"
#include "game/shop/ShopIAPController.h"
#include "game/ui/UIAdsRewardPopup.h"
#include "game/ui/UIIcon.h"
#include "game/ui/UIItem.h"
#include "game/ui/UIListItem.h"
#include "game/ui/UIRewardPopup.h"
#include "kit/analytics/AnalyticsManager.h"
#include "kit/core/seams/Seam.h"
#include "platform/services/ConsentProvider.h"
#include "platform/services/HouseAdNetwork.h"
#include "platform/services/NativeAdHolder.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "tests/game/SeamFakes.h"
#include "tests/game/core/config/ScriptedRemoteConfig.h"
#include "tests/kit/ui/RecordingDialogs.h"
#include "tests/kit/ui/UITestSupport.h"

namespace {

using Dask::UI::UIManager;
using Dask::UI::VisibilityState;
using Game::Level::BonusViewType;
using Game::Services::AdsManager;
using Game::Services::AdsType;
using Game::Services::ConsentManager;
using Game::Services::MaxMediationController;
using Game::UI::UIAdsRewardPopup;
using Platform::Services::AdFault;
using Platform::Services::AdFormat;
using Platform::Services::DialogConsentProvider;
using Platform::Services::HouseAdNetwork;

// The tests read this preference with a default of -1, so a key that was not written can be told
// from 0 (declined) and 1 (given).
const std::string kConsentKey(Orl::OrlDefine::EUConsentKey);

// Holds one complete ad chain for a test: a house-ad network and a consent provider installed as
// the global ones, and the three ad components on one game object. Tests push it forward with
// Seconds and look at the result from both ends, in the network's own state and in what the game
// was paid.
class AdsPlay : public UITest::UIFixture {
protected:
    // The order matters. The memory store goes in before anything can read a preference, the
    // static state is cleared before new objects register themselves, and the network and consent
    // provider are installed before the components that use them are created.
    void SetUp() override {
        UIFixture::SetUp();
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        Dask::Core::Seams::ResetAll();
        Reset();
        network = std::make_shared<HouseAdNetwork>();
        Platform::Services::IAdNetwork::Set(network);
        consent = std::make_shared<DialogConsentProvider>();
        Platform::Services::IConsentProvider::Set(consent);
        gm = std::make_unique<Game::GameManager>(config);
        // The lambda looks gm up when it is called, so the level seam follows whatever the fixture
        // holds at that moment.
        Orl::OrlUtil::Level.Set(SeamFakes::Level([this] { return gm.get(); }));
        gm->Model->Hotel = 2;
        // Starting from zero lets the tests compare the cash with the exact reward instead of with
        // a difference.
        gm->Model->MoorvaleCash() = 0;
        gm->Utility = &utility;
        auto* object = Platform::GameObject::Create("Ads");
        controller = object->AddComponent<MaxMediationController>();
        object->AddComponent<ConsentManager>();
        ads = object->AddComponent<AdsManager>();
        // A popup is found by its name in this list, so a test that needs another popup has to add
        // it here. "Rewards", for example, gets the path "Prefab/UI/Rewards".
        for (const char* name : {"AdsRewards", "Rewards", "InterCountDown"})
            manager->database.database.push_back({name, std::string("Prefab/UI/") + name, nullptr});
        TestDoubles::RecordAlerts(alerts);
    }
    // The seams go first because the level seam's lambda captures this fixture. The network, the
    // consent provider and the store stay installed until UIFixture::TearDown has run, so objects
    // that end there still find them.
    void TearDown() override {
        Dask::Core::Seams::ResetAll();
        // utility is declared after gm and is therefore destroyed before it, so the pointer is
        // cleared while both are alive.
        gm->Utility = nullptr;
        Reset();
        UIFixture::TearDown();
        Platform::Services::IAdNetwork::Set(nullptr);
        Platform::Services::IConsentProvider::Set(nullptr);
        Platform::PlayerPrefs::SetStore(nullptr);
    }
    // Clears the static state of the ad services and the shop. Besides SetUp and TearDown, the
    // stored-choice test calls it for each case, because it builds a new chain several times
    // within one test.
    static void Reset() {
        AdsManager::ResetForTests();
        MaxMediationController::ResetForTests();
        ConsentManager::ResetForTests();
        Game::Services::NativeAdSlotsManager::ResetForTests();
        Game::Shop::ShopIAPController::ResetForTests();
    }
    // Start-up with the consent already given: every format has loaded by the end.
    void StartAds() {
        // A stored 1 keeps the consent dialog away, so Init goes on to the network without anyone
        // having to answer.
        Platform::PlayerPrefs::SetInt(kConsentKey, 1);
        controller->Init();
        Seconds(5);
        ASSERT_TRUE(network->IsReady(AdFormat::Rewarded));
        ASSERT_TRUE(network->IsReady(AdFormat::Interstitial));
    }
    // For a network that has been told to fail, where the readiness checks of StartAds would not
    // hold. The 0.7 s are enough for the first load to fail and too short for the first retry,
    // which waits 2 s.
    void StartAdsWithoutCheck() {
        Platform::PlayerPrefs::SetInt(kConsentKey, 1);
        controller->Init();
        Seconds(0.7);
    }
    // Shows the ad-bonus popup for one bonus type and returns it, or null if it is not the popup
    // on show. Clearing closes first means that the list afterwards holds only what this opening
    // reported.
    UIAdsRewardPopup* Open(BonusViewType type, bool fromUI = false) {
        closes.clear();
        auto param = std::make_shared<UIAdsRewardPopup::Param>();
        param->BonusType = type;
        param->FromUI = fromUI;
        // Records both flags of the callback: a bonus taken by watching the ad arrives as {true,
        // false}, and a popup that stays open leaves the list empty.
        param->OnCloseCallback = [this](bool taken, bool gems) { closes.emplace_back(taken, gems); };
        EXPECT_TRUE(UIManager::ShowPopup("AdsRewards", param));
        Seconds(0.5);
        return dynamic_cast<UIAdsRewardPopup*>(Popup("AdsRewards"));
    }
    // The popup's ad button, whichever row it shows.
    void ClickWatch() {
        // The popup has two button rows with an ad button in each. The test on activeInHierarchy
        // also rejects a button that is active itself but sits in a hidden row.
        for (const char* path : {"Buttons/BtnAds", "ButtonsWithInfo/BtnAdsInfo"}) {
            auto* t = Popup("AdsRewards")->transform()->Find(std::string("Container/Panel/") + path);
            if (t && t->gameObject()->activeInHierarchy()) {
                t->gameObject()->GetComponent<Platform::UI::Button>()->onClick.Invoke();
                Seconds(0.1);
                return;
            }
        }
        // This failure does not stop the test, so the caller's own check that an ad is showing
        // still runs.
        ADD_FAILURE() << "no ad button on show";
    }
    // Serves both endings: before the countdown is over it is an early close, and afterwards it
    // only takes away an ad that has already paid.
    void CloseAd() {
        network->Close();
        Seconds(1.5);  // the next ad loads a second after the last one closed
    }

    // Declared before gm, which is built from it, so that it is also destroyed after gm.
    Game::Config::GameConfig config;
    std::unique_ptr<Game::GameManager> gm;
    Game::Level::UtilityController utility;
    // The same object that is installed as the global network. Tests use it to set faults, close
    // ads and see what is on screen.
    std::shared_ptr<HouseAdNetwork> network;
    std::shared_ptr<DialogConsentProvider> consent;
    // This pointer and ads belong to the "Ads" game object. The stored-choice test points both at
    // new components in each of its cases.
    MaxMediationController* controller = nullptr;
    AdsManager* ads = nullptr;
    std::vector<std::string> alerts;
    // One (taken, gems) pair for each time the popup reported its closing since the last Open.
    std::vector<std::pair<bool, bool>> closes;
};

// Each case plays two ads from one opening of the popup, the first closed early and the second
// watched to the end. The watched count therefore grows by one per case, not two, and stands at 15
// after the 15 cases.
TEST_F(AdsPlay, EveryBonusAdPaysOnlyWhenWatchedToTheEnd) {
    StartAds();
    // The popup derives the placement from the bonus type and fromUI together: RefillToilet gives
    // Refill_Toilet from the level and RefillUI_Toilet from the game screen.
    struct Case {
        BonusViewType type;
        AdsType placement;
        bool fromUI = false;
    };
    const Case cases[] = {
        {BonusViewType::BonusCash, AdsType::Bonus_Cash},
        {BonusViewType::BuffSpeed, AdsType::Item_Movespd},
        {BonusViewType::RefillToilet, AdsType::Refill_Toilet},
        {BonusViewType::RefillSauna, AdsType::Refill_Sauna},
        {BonusViewType::RefillTea, AdsType::Refill_TeaRoom},
        // The game screen's refill buttons have placements of their own.
        {BonusViewType::RefillToilet, AdsType::RefillUI_Toilet, true},
        {BonusViewType::RefillSauna, AdsType::RefillUI_Sauna, true},
        {BonusViewType::RefillTea, AdsType::RefillUI_TeaRoom, true},
        {BonusViewType::VIPCustomer, AdsType::VIP_Client},
        {BonusViewType::BuffCarry, AdsType::Item_Carry},
        {BonusViewType::BuffSpeedStaff, AdsType::Staff_Movespd},
        {BonusViewType::CollectAllCoins, AdsType::Collect_Coin},
        {BonusViewType::WakeAllClient, AdsType::Awake_Client},
        {BonusViewType::WakeAllStaff, AdsType::Awake_Staff},
        {BonusViewType::BonusLiveOpsItem1, AdsType::Bonus_Poison},
    };
    // The expected total. It is carried from case to case because the controller lives through the
    // whole test.
    int64_t watched = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(Game::Services::ToString(c.placement));
        // Closed early: the popup stays for another choice and nothing is paid.
        auto* popup = Open(c.type, c.fromUI);
        // The popup is dereferenced below, so a failed opening has to end the test here.
        ASSERT_NE(popup, nullptr);
        ClickWatch();
        ASSERT_TRUE(network->IsShowing());
        EXPECT_EQ(network->ShowingPlacement(), Game::Services::ToString(c.placement));
        // Two seconds short of the end, so the close that follows comes before the reward is due.
        Seconds(HouseAdNetwork::kRewardedSeconds - 2);
        CloseAd();
        EXPECT_TRUE(closes.empty());
        EXPECT_EQ(popup->VisibilityState(), VisibilityState::Shown);
        EXPECT_EQ(controller->RewardedWatchCount(), watched);

        // Watched to the end: paid once, the popup closes as taken.
        ClickWatch();
        // The same popup can be used again because the early close left it open, and CloseAd has
        // waited long enough for another ad to load.
        ASSERT_TRUE(network->IsShowing());
        // The countdown reads its full length, which shows that this is a new ad and not the first
        // one resumed with its last two seconds.
        EXPECT_EQ(network->SecondsLeft(), static_cast<int>(HouseAdNetwork::kRewardedSeconds));
        Seconds(HouseAdNetwork::kRewardedSeconds + 0.1);
        // Comparing the whole list also catches a popup that reports its closing twice.
        EXPECT_EQ(closes, (std::vector<std::pair<bool, bool>>{{true, false}}));
        EXPECT_EQ(controller->RewardedWatchCount(), ++watched);
        CloseAd();
        // The payment may have opened the reward popup. It has to be gone before the next case
        // opens its own popup and looks for the ad button.
        UIManager::HidePopup("Rewards", true);
        Seconds(0.5);
    }
    EXPECT_TRUE(alerts.empty());
}

TEST_F(AdsPlay, FreeCashIsPaidAfterTheAdAndBothTimersStartAgain) {
    StartAds();
    // Both timers start away from zero, so the zeros expected later can only come from a reset.
    ads->interTimer = 40;
    ads->AFKTimer = 20;
    Open(BonusViewType::BonusCash);
    ClickWatch();
    // The countdown is waited for in two halves, with the 0.1 s extra in the second, so the first
    // check falls well inside it.
    Seconds(HouseAdNetwork::kRewardedSeconds / 2);
    EXPECT_EQ(gm->Model->MoorvaleCash(), 0) << "nothing before the countdown ends";
    Seconds(HouseAdNetwork::kRewardedSeconds / 2 + 0.1);
    EXPECT_EQ(gm->Model->MoorvaleCash(), Orl::OrlUtil::GetCashRwAdsAmount());
    // The timers are back at zero while the ad is still on screen: the reset comes with the reward
    // and does not wait for the close.
    EXPECT_EQ(ads->interTimer, 0);
    EXPECT_EQ(ads->AFKTimer, 0);
    CloseAd();
    EXPECT_EQ(gm->Model->MoorvaleCash(), Orl::OrlUtil::GetCashRwAdsAmount()) << "closing pays nothing more";
}

// The three faults differ in what the player is told, but they must leave the same state behind:
// popup open, no cash, and no rewarded ad marked as showing.
TEST_F(AdsPlay, AdsThatAreNotReadyFailOrCloseThemselvesPayNothing) {
    struct Case {
        const char* what;
        AdFault fault;
        std::vector<std::string> alerts;
    };
    const Case cases[] = {
        {"not ready", AdFault::NotReady, {"txtAdsUnavailable"}},  // the alert of its text key
        {"fails to show", AdFault::ShowFails, {"Rewarded ad failed to display. Please try again later."}},
        {"dismissed", AdFault::DismissWithoutReward, {}},
    };
    StartAds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        alerts.clear();
        // The fault is set before the popup opens, so both the opening and the click meet it.
        network->SetFault(c.fault);
        auto* popup = Open(BonusViewType::BonusCash);
        ClickWatch();
        // Waiting past a full countdown makes sure that a reward cannot still arrive late.
        Seconds(HouseAdNetwork::kRewardedSeconds + 1);
        EXPECT_FALSE(network->IsShowing());
        EXPECT_EQ(alerts, c.alerts);
        EXPECT_TRUE(closes.empty());
        EXPECT_EQ(popup->VisibilityState(), VisibilityState::Shown);
        EXPECT_EQ(gm->Model->MoorvaleCash(), 0);
        // A flag left standing here would tell the game that an ad is on screen when there is
        // none.
        EXPECT_FALSE(controller->IsRewardedAdShowing());
        UIManager::HidePopup("AdsRewards", true);
        network->SetFault(AdFault::None);
        // With the fault cleared, 2 s is more than the second that a new load waits after an ad
        // closes, so the next case does not start with an empty slot.
        Seconds(2);
    }
    EXPECT_EQ(controller->RewardedWatchCount(), 0);
}

// Every ad on screen is an impression for analytics (what was shown, for which placement, in
// which world level); only rewarded ads watched to the end count as watched, for the milestones
// and for the player-state snapshot.
TEST_F(AdsPlay, EveryImpressionIsReportedAndOnlyPaidAdsCountAsWatched) {
    using Brisko::Analytics::AnalyticsManager;
    AnalyticsManager::ResetForTests();
    // Taken before the first ad so that it is there to count them. Reset does not cover this
    // service, so the test destroys its object itself at the end.
    auto* snapshots = Game::Services::PlayerStateSnapshotService::Instance();
    StartAds();
    // Goes straight to the ad manager without a popup, with an empty reward callback. Passing
    // false closes the ad after one second, before its reward.
    const auto watch = [this](bool toTheEnd) {
        ads->WatchRewardedVideo(AdsType::Fill_Req, [] {});
        Seconds(toTheEnd ? HouseAdNetwork::kRewardedSeconds + 0.1 : 1.0);
        CloseAd();
    };
    // Two full views around one early close give three impressions and two watched ads, so the two
    // counts cannot be mistaken for each other.
    watch(true);
    watch(false);
    watch(true);

    std::vector<std::string> impressions;
    int revenueRecords = 0;
    std::vector<std::string> milestones;
    for (const auto& e : AnalyticsManager::AllEvents()) {
        // An absent parameter comes back as a marker text, so the comparison fails with a readable
        // message.
        const auto value = [&e](const std::string& name) {
            for (const auto& p : e.Params)
                if (p.ParamName == name) return p.Text();
            return std::string("<missing>");
        };
        if (e.Name == "ad_impression") {
            impressions.push_back(value("context"));
            EXPECT_EQ(value("ad_source"), "HouseAds");
            EXPECT_EQ(value("ad_platform"), AnalyticsManager::kAdPlatform);
        }
        if (e.Name == "ad_revenue_sdk") {
            ++revenueRecords;
            // The expected level is taken from the model at the time of the check, and nothing in
            // this test changes it.
            EXPECT_EQ(value("level"), std::to_string(gm->Model->LoadLvl()));
            EXPECT_EQ(value("placement"), "Fill_Req");
        }
        // rfind with position 0 looks only at the start of the name, which makes it a prefix test.
        if (e.Name.rfind("ad_rw_watch_", 0) == 0) milestones.push_back(e.Name);
    }
    EXPECT_EQ(impressions, (std::vector<std::string>{"Fill_Req", "Fill_Req", "Fill_Req"}))
        << "an ad closed early was still seen";
    EXPECT_EQ(revenueRecords, 3);
    EXPECT_EQ(controller->RewardedWatchCount(), 2);
    // Must hold before front() is called, which is undefined on an empty vector. That the first
    // entry is number 2 also shows that the first paid ad is no milestone.
    ASSERT_FALSE(milestones.empty()) << "the second paid ad is a milestone";
    EXPECT_EQ(milestones.front(), "ad_rw_watch_2");
    // The session count and the stored total agree only because the store was empty when the test
    // began.
    EXPECT_EQ(snapshots->AdsWatchedSession(), 2);
    EXPECT_EQ(
        Platform::PlayerPrefs::GetInt(Game::Services::PlayerStateSnapshotService::kTotalAdsWatchedKey, 0), 2);
    Platform::Object::DestroyImmediate(snapshots->gameObject());
}

// The level hides the banner below its unlock progress and asks, once there, whether one is
// loaded and not on screen: that must hold for a hidden banner, and showing it must say so.
TEST_F(AdsPlay, AHiddenLoadedBannerComesBackUnlessNoAdsIsOwned) {
    StartAds();
    Seconds(2);
    ASSERT_TRUE(network->IsBannerVisible()) << "the banner shows itself once loaded";
    EXPECT_TRUE(ads->isShowingBannerAd());
    // HasAdsBanner answers whether a banner is waiting to be shown, so it is false while one is
    // already on screen.
    EXPECT_FALSE(ads->HasAdsBanner(AdsType::All_Scene));
    ads->HideBannerAds();
    EXPECT_FALSE(network->IsBannerVisible());
    // The level's whole question in one expression. If one part went wrong after a hide, the level
    // would not bring its banner back.
    ASSERT_TRUE(ads->HasLoadedBannerAd() && ads->HasAdsBanner(AdsType::All_Scene) &&
                !ads->isShowingBannerAd());
    ads->WatchBannerAd(AdsType::All_Scene, 1, 0);
    EXPECT_TRUE(network->IsBannerVisible());
    EXPECT_TRUE(ads->isShowingBannerAd()) << "shown, so the level does not ask again";

    auto* shop = Platform::GameObject::Create("Shop")->AddComponent<Game::Shop::ShopIAPController>();
    // Has to be stored before Load reads it. A moment other than "0" counts as owning no-ads, and
    // the entitlement test stores "0" to take it away again.
    Platform::PlayerPrefs::SetString("AnalyticsCountService.momentPurchasedNoads", "1700000000");
    shop->Load();
    // The banner is still on screen from the call above, so with no-ads owned the same call has to
    // take it down, not merely do nothing.
    ads->WatchBannerAd(AdsType::All_Scene, 1, 0);
    EXPECT_FALSE(network->IsBannerVisible());
    EXPECT_FALSE(ads->isShowingBannerAd());
}

// The banner strip would cover the bottom of a popup, where its buttons are: it steps aside while
// one is open and comes back when it has gone, unless it was hidden on purpose meanwhile.
TEST_F(AdsPlay, TheBannerStepsAsideWhileAPopupIsOpen) {
    StartAds();
    Seconds(2);
    ASSERT_TRUE(network->IsBannerVisible());
    // A reward popup with a single gem stands for popups in general. The half second lets it open
    // before the banner is looked at.
    const auto openRewards = [this] {
        auto param = std::make_shared<Game::UI::UIRewardPopup::Param>();
        param->ListItems = {Orl::OrlItem(Orl::OrlItemType::Gem, 1)};
        ASSERT_TRUE(UIManager::ShowPopup("Rewards", param));
        Seconds(0.5);
    };
    const auto closeRewards = [this] {
        UIManager::HidePopup("Rewards", true);
        Seconds(0.5);
    };
    openRewards();
    EXPECT_FALSE(network->IsBannerVisible()) << "not over the popup";
    closeRewards();
    EXPECT_TRUE(network->IsBannerVisible()) << "back once the popup has gone";

    // Hidden by the level while a popup was open: closing the popup does not bring it back.
    openRewards();
    // The popup already keeps the banner off screen, so this call changes nothing visible. It has
    // to be remembered as a wish of its own, or closing the popup would undo it.
    ads->HideBannerAds();
    closeRewards();
    EXPECT_FALSE(network->IsBannerVisible());
}

TEST_F(AdsPlay, FailedLoadsWaitLongerEachTimeUpToAMinute) {
    struct Case {
        int attempt;
        int seconds;
    };
    // The delay doubles with each attempt and stops growing at the sixth: attempt 5 waits 32 s,
    // attempt 6 waits 64 s, and attempt 9 still waits 64 s.
    for (const Case c : {Case{1, 2}, Case{2, 4}, Case{4, 16}, Case{5, 32}, Case{6, 64}, Case{9, 64}})
        EXPECT_EQ(MaxMediationController::RetryDelaySeconds(c.attempt), c.seconds) << c.attempt;

    // Set before Init so that the very first load already fails.
    network->SetFault(AdFault::NotReady);
    StartAdsWithoutCheck();
    // The first load failed at start-up; the retries come 2, 4 and 8 s later.
    EXPECT_EQ(controller->RewardedRetryAttempt(), 1);
    // Each wait is 0.1 s longer than the delay it covers, enough to pass one retry and too short
    // to reach the next.
    Seconds(2.1);
    EXPECT_EQ(controller->RewardedRetryAttempt(), 2);
    Seconds(4.1);
    EXPECT_EQ(controller->RewardedRetryAttempt(), 3);
    // Cleared while the third retry is still waiting, so the load that succeeds is the one due
    // after 8 s.
    network->SetFault(AdFault::None);
    Seconds(8.1);
    EXPECT_EQ(controller->RewardedRetryAttempt(), 0) << "a load that succeeds starts the count again";
    EXPECT_TRUE(ads->HasAdsRewardedVideo(AdsType::Bonus_Cash));
}

TEST_F(AdsPlay, ABreakTimeInterstitialComesAfterAPurchaseOnceItsIntervalHasPassed) {
    StartAds();
    const int interval = Orl::OrlUtil::GetTimeShowInterAds();
    // One second short of the interval. The next attempt uses the interval exactly, so the pair
    // fixes the limit as inclusive.
    ads->interTimer = static_cast<float>(interval - 1);
    ads->ShowInterBreakTime("Mua Room", 0);
    EXPECT_FALSE(network->IsShowing()) << "not yet its time";

    ads->interTimer = static_cast<float>(interval);
    ads->ShowInterBreakTime("Mua Room", 0);
    // The first call has already put the timer back to zero and its ad is on screen, so this
    // second moment must not add another.
    ads->ShowInterBreakTime("Upgrade Room", 0);
    ASSERT_TRUE(network->IsShowing());
    EXPECT_EQ(network->ShowingFormat(), AdFormat::Interstitial);
    EXPECT_EQ(network->ShownCount(), 1) << "two moments in one frame show one ad";
    EXPECT_EQ(ads->interTimer, 0);
    // A close request this early is ignored. Only the one made after kInterstitialSkipAfter ends
    // the ad.
    network->Close();
    EXPECT_TRUE(network->IsShowing()) << "an interstitial cannot be skipped in its first 5 s";
    Seconds(HouseAdNetwork::kInterstitialSkipAfter + 0.1);
    network->Close();
    Seconds(1.5);
    EXPECT_EQ(controller->InterstitialWatchCount(), 1);
    auto* rewards = dynamic_cast<Game::UI::UIRewardPopup*>(Popup("Rewards"));
    ASSERT_NE(rewards, nullptr) << "a small thank-you follows every automatic interstitial";
    EXPECT_EQ(rewards->VisibilityState(), VisibilityState::Shown);
}

// The speed thank-you is a mount's ride: the Rewards row shows the mount's picture and the minutes
// the buff grew by, not a fraction of a minute for "one". The level's speed pick-up goes away with
// its spot, as when the ride is bought there, so it does not offer what the player already has.
TEST_F(AdsPlay, TheSpeedThankYouShowsTheMountAndTheMinutesItAdds) {
    using Brisko::Analytics::FirebaseManager;
    auto remote = std::make_shared<TestSupport::ScriptedRemoteConfig>();
    // The reward comes from remote config so that its amount is known: 30 seconds of speed, which
    // the row must show as 30 / 60 = 0.5 minutes.
    remote->remote = {{"rewards_inter_ads", R"([{"id":"spd","amount":30}])"}};
    FirebaseManager::Instance().SetService(remote);
    FirebaseManager::Instance().Init();
    // Without this the scripted reward would not be in force, and the checks on the row would test
    // something else.
    ASSERT_TRUE(FirebaseManager::IsRemoteConfigAvailable.load());
    Platform::Localization::ResetForTests();
    // The row's text is compared word for word, so the texts are loaded and the language is fixed
    // to English.
    ASSERT_TRUE(Platform::Localization::LoadFromContent());
    Platform::Localization::SetLanguage("en");
    // These four live on the stack while gm holds plain pointers to them, so they have to be out
    // of its lists before the test returns.
    Game::Level::ItemController carrySpot, speedSpot;
    Game::Level::BonusController carry, speed;
    // The carry bonus is the control: it stands beside the speed bonus and must come through
    // untouched.
    carry.ViewType = BonusViewType::BuffCarry;
    carry.BuySpot = &carrySpot;
    speed.ViewType = BonusViewType::BuffSpeed;
    speed.BuySpot = &speedSpot;
    gm->AddItem(&carrySpot);
    gm->AddItem(&speedSpot);
    gm->Bonuses = {&carry, &speed};
    StartAds();
    ads->interTimer = static_cast<float>(Orl::OrlUtil::GetTimeShowInterAds());
    ads->ShowInterBreakTime("Mua Room", 0);
    ASSERT_TRUE(network->IsShowing());
    Seconds(HouseAdNetwork::kInterstitialSkipAfter + 0.1);
    CloseAd();
    // The type of the current state tells that the bonus was sent into hiding, not just that
    // something changed.
    EXPECT_NE(dynamic_cast<Game::Level::BuffSpeedHideState*>(speed.CurrentState()), nullptr)
        << "the speed pick-up hides";
    EXPECT_EQ(carry.CurrentState(), nullptr) << "the others stay";
    // The speed spot has left the level's items along with its bonus, which is why only the carry
    // spot is removed by hand below.
    EXPECT_EQ(gm->Items(), (std::vector<Game::Level::ItemController*>{&carrySpot}));
    gm->Bonuses.clear();
    gm->RemoveItem(&carrySpot);
    auto* rewards = dynamic_cast<Game::UI::UIRewardPopup*>(Popup("Rewards"));
    ASSERT_NE(rewards, nullptr);
    Seconds(0.5);
    std::vector<Game::UI::UIItem*> rows;
    // The list can also hold rows that are switched off, so only the active ones are counted.
    for (auto* row : rewards->List()->AllUIItems())
        if (row->gameObject()->activeSelf()) rows.push_back(row);
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_TRUE(rows[0]->ItemInfo());
    EXPECT_EQ(rows[0]->ItemInfo()->Type, Orl::OrlItemType::Mount);
    auto* icon = rows[0]->Icon()->ImgIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->gameObject()->activeInHierarchy()) << "the mount's picture";
    EXPECT_NE(icon->sprite(), nullptr);
    ASSERT_NE(rows[0]->QuantityText(), nullptr);
    EXPECT_TRUE(rows[0]->QuantityText()->gameObject()->activeInHierarchy());
    EXPECT_EQ(rows[0]->QuantityText()->text(), "+0.5 min") << "30 s of speed";
    // Reset does not touch remote config or the texts, so they are put back here. Otherwise later
    // tests would run with this reward and language.
    FirebaseManager::Instance().ResetForTests();
    Platform::Localization::ResetForTests();
}

TEST_F(AdsPlay, AnIdlePlayerSeesTheCountdownThenTheInterstitial) {
    StartAds();
    // Each call stands for one idle second. The calls add up as 56 without a popup, the 57th
    // opening the countdown, two more without an ad, and the 60th showing it.
    for (int second = 1; second <= 56; ++second) ads->ShowInterAFK();
    Seconds(0.5);
    EXPECT_EQ(UIManager::GetVisiblePopup("InterCountDown"), nullptr);
    ads->ShowInterAFK();  // 57 s: three seconds to go
    // The popup gets half a second to appear, as it did in the check above, so its absence there
    // is a real result.
    Seconds(0.5);
    EXPECT_NE(UIManager::GetVisiblePopup("InterCountDown"), nullptr);
    EXPECT_FALSE(network->IsShowing());
    ads->ShowInterAFK();
    ads->ShowInterAFK();
    EXPECT_FALSE(network->IsShowing());
    ads->ShowInterAFK();  // 60 s
    ASSERT_TRUE(network->IsShowing());
    EXPECT_EQ(network->ShowingPlacement(), "AFK");
    EXPECT_EQ(ads->AFKTimer, 0);
    // The player cannot act during an ad, so that time must not count as idling.
    ads->ShowInterAFK();
    EXPECT_EQ(ads->AFKTimer, 0) << "the idle timer waits while an ad is on screen";
}

TEST_F(AdsPlay, TheShopsEntitlementsAreAskedAtEachUse) {
    StartAds();
    auto* shop = Platform::GameObject::Create("Shop")->AddComponent<Game::Shop::ShopIAPController>();
    // Counts the rewards actually handed out, since with skip-rewarded owned there is no ad on the
    // network to look at.
    int paid = 0;
    shop->SetPurchasedSkippedRewarded(true);
    ads->WatchRewardedVideo(AdsType::Decor_Option, [&] { ++paid; });
    EXPECT_EQ(paid, 1) << "skip-rewarded pays at once";
    EXPECT_FALSE(network->IsShowing());
    shop->SetPurchasedSkippedRewarded(false);
    ads->WatchRewardedVideo(AdsType::Decor_Option, [&] { ++paid; });
    EXPECT_TRUE(network->IsShowing()) << "not cached: the next ask plays an ad";
    // Closed early, so the ad leaves the screen without paying and the checks below start with
    // nothing showing.
    CloseAd();

    // No-ads: no automatic interstitial, no countdown, and the banner is hidden rather than shown.
    Platform::PlayerPrefs::SetString("AnalyticsCountService.momentPurchasedNoads", "1700000000");
    shop->Load();
    ASSERT_TRUE(shop->HasPurchasedRemoveAdsPack());
    // High enough for an ad to be due: the last call of this test finds the same value and does
    // show one. Until then only the entitlement or the switch holds it back.
    ads->interTimer = 1000;
    ads->ShowInterBreakTime("Mua Room", 0);
    ads->ShowInterstitialCountDownPopup(AdsType::AFK);
    ads->WatchBannerAd(AdsType::All_Scene, 1, 0);
    // Gives a countdown popup time to appear, so that finding none means something.
    Seconds(0.5);
    EXPECT_FALSE(network->IsShowing());
    EXPECT_EQ(UIManager::GetVisiblePopup("InterCountDown"), nullptr);
    EXPECT_FALSE(network->IsBannerVisible());
    EXPECT_EQ(ads->interTimer, 1000) << "the timer stays up for when the entitlement goes";

    // The editor's switch stops them as well.
    Platform::PlayerPrefs::SetString("AnalyticsCountService.momentPurchasedNoads", "0");
    shop->Load();
    // The entitlement has just been taken away, so this switch is the only thing left that can
    // stop the ad.
    ads->disableInter = true;
    ads->ShowInterBreakTime("Mua Room", 0);
    EXPECT_FALSE(network->IsShowing());
    ads->disableInter = false;
    ads->ShowInterBreakTime("Mua Room", 0);
    EXPECT_TRUE(network->IsShowing());
}

// The memory store is new, so no choice is stored and Init has to open the dialog. The network
// stays uninitialized until Choose answers it.
TEST_F(AdsPlay, TheFirstRunAsksForConsentAndAWithdrawalReachesTheNetworkAtOnce) {
    controller->Init();
    Seconds(1);
    ASSERT_TRUE(consent->IsDialogOpen()) << "the first run asks before any ad";
    EXPECT_FALSE(network->IsInitialized());
    consent->Choose(true);
    Seconds(0.1);
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(kConsentKey, -1), 1);
    EXPECT_TRUE(ConsentManager::Instance()->HasUserConsent());
    EXPECT_TRUE(network->HasUserConsent());
    EXPECT_TRUE(network->IsInitialized());

    // No time passes between the toggle and the checks: the stored value goes from 1 to 0 and the
    // network hears of it within the same call.
    ConsentManager::ToggleStoredConsent();  // the settings switch
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(kConsentKey, -1), 0);
    EXPECT_FALSE(network->HasUserConsent());
    ConsentManager::ToggleStoredConsent();
    EXPECT_TRUE(network->HasUserConsent());
}

TEST_F(AdsPlay, TheStoredChoiceGoesToTheNetworkAtEveryStartAndAnErrorAsksAgain) {
    // A stored value of -1 means that the key is absent, both going in and coming out.
    struct Case {
        const char* what;
        int stored;
        DialogConsentProvider::Mode mode;
        bool consentGiven;
        int storedAfter;
    };
    // The last two rows start without a key but end differently: where consent is not required a 0
    // is written, while a failed update writes nothing, so the question stays open for the next
    // start.
    const Case cases[] = {
        {"declined earlier", 0, DialogConsentProvider::Mode::Ask, false, 0},
        {"given earlier", 1, DialogConsentProvider::Mode::Ask, true, 1},
        {"not required", -1, DialogConsentProvider::Mode::NotRequired, false, 0},
        {"update error", -1, DialogConsentProvider::Mode::UpdateFails, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp has already built one chain, and each case needs its own start-up, so the static
        // state is cleared before the next chain is created.
        Reset();
        network = std::make_shared<HouseAdNetwork>();
        // The network starts with the opposite of the expected answer, so the check passes only if
        // the start-up really tells it.
        network->SetHasUserConsent(!c.consentGiven);
        Platform::Services::IAdNetwork::Set(network);
        consent = std::make_shared<DialogConsentProvider>(c.mode);
        Platform::Services::IConsentProvider::Set(consent);
        // The previous case leaves its result behind. Without this, "not required" would find the
        // 1 of "given earlier" and test the wrong path.
        Platform::PlayerPrefs::DeleteKey(kConsentKey);
        if (c.stored != -1) Platform::PlayerPrefs::SetInt(kConsentKey, c.stored);
        auto* object = Platform::GameObject::Create("Ads");
        controller = object->AddComponent<MaxMediationController>();
        object->AddComponent<ConsentManager>();
        ads = object->AddComponent<AdsManager>();
        controller->Init();
        Seconds(1);
        EXPECT_FALSE(consent->IsDialogOpen());
        EXPECT_TRUE(network->IsInitialized()) << "ads start whatever the answer";
        EXPECT_EQ(network->HasUserConsent(), c.consentGiven);
        EXPECT_EQ(Platform::PlayerPrefs::GetInt(kConsentKey, -1), c.storedAfter);
    }
}

TEST_F(AdsPlay, NativeSlotsHideForAFullScreenAdAndComeBackHoweverItEnds) {
    StartAds();
    auto* slots =
        Platform::GameObject::Create("NativeAds")->AddComponent<Game::Services::NativeAdSlotsManager>();
    slots->Init();
    auto* holderObject = Platform::GameObject::Create("Holder");
    auto* holder = holderObject->AddComponent<Platform::Services::NativeAdHolder>();
    slots->AddActiveAds(holderObject);
    ASSERT_TRUE(slots->ShowAds(true, false));
    Seconds(1.5);
    ASSERT_FALSE(holder->IsHidden()) << "shown once its ad has loaded";

    // The three endings are an early close by hand, an ad that closes itself, and one that does
    // not get on screen at all.
    for (AdFault fault : {AdFault::None, AdFault::DismissWithoutReward, AdFault::ShowFails}) {
        SCOPED_TRACE(static_cast<int>(fault));
        network->SetFault(fault);
        // Remembered for comparison, because only a growing count shows that the slot asked for a
        // new ad instead of showing the old one again.
        const int fetches = holder->FetchCount();
        ads->WatchRewardedVideo(AdsType::Bonus_Cash, [] {});
        // Only without a fault is the ad sure to be on screen at this point. In the other cases
        // the slots may already be on their way back.
        if (fault == AdFault::None) {
            EXPECT_TRUE(holder->IsHidden());
            EXPECT_TRUE(slots->IsPauseRefresh());
            network->Close();  // closed early
        }
        Seconds(1.5);
        EXPECT_FALSE(slots->IsPauseRefresh());
        EXPECT_FALSE(holder->IsHidden());
        EXPECT_GT(holder->FetchCount(), fetches) << "a fresh ad is asked for";
        // The fault is lifted and time is given for another rewarded ad to load, so the next case
        // meets only its own fault.
        network->SetFault(AdFault::None);
        Seconds(1.5);
    }
}

}  // namespace
