/*
 * Runs one world as a playable level. Initialize builds the registry first, then the player,
 * camera, modules and HUD on top of it, and starts the meta features last, since they expect a
 * level to act on. From then on the work is driven by the timer's one-second tick (ads, ambient
 * sound, run summary) and by the registry's PROGRESS_CHANGED event (offer and banner, when
 * progress was too low at the start). Long waits run under _scope and test its token before they
 * touch the level again. Dispose cancels that scope and then takes the level down in an order that
 * keeps each object alive while others still need it.
 */
#include "game/states/GamePlayState.h"

#include <algorithm>

#include "game/account/PlayFabManager.h"
#include "game/core/config/FirebaseManager.h"
#include "game/hud/GamePlayHudMediator.h"
#include "game/hud/GameView.h"
#include "game/hud/NoticeManager.h"
#include "game/hud/PlayerGuideArrowManager.h"
#include "game/hud/RateUsManager.h"
#include "game/hud/TutorialCtl.h"
#include "game/hud/UIGameView.h"
#include "game/hud/UIGameViewManager.h"
#include "game/hud/UIManagerGameScreenPopups.h"
#include "game/level/characters/CameraController.h"
#include "game/level/characters/CashModule.h"
#include "game/level/characters/Joystick.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/characters/PlayerView.h"
#include "game/level/characters/UtilityModule.h"
#include "game/level/characters/player/PlayerIdleState.h"
#include "game/level/places/LevelView.h"
#include "game/level/places/MoorvalePlacesManager.h"
#include "game/level/places/modules/EntityModule.h"
#include "game/level/places/modules/FishFootMassageModule.h"
#include "game/level/places/modules/ReceptionModule.h"
#include "game/level/places/modules/ReceptionParkingModule.h"
#include "game/level/places/modules/RestaurantModule.h"
#include "game/level/places/modules/SaunaModule.h"
#include "game/level/places/modules/ToiletModule.h"
#include "game/level/places/modules/UINotificationModule.h"
#include "game/level/places/modules/UISpritesModule.h"
#include "game/liveops/LiveOpsManager.h"
#include "game/liveops/LiveOpsModule.h"
#include "game/progression/DailyAttendanceManager.h"
#include "game/progression/OnboardingQuestController.h"
#include "game/services/AdsManager.h"
#include "game/services/PlayerStateSnapshotService.h"
#include "game/shop/IAPManager.h"
#include "game/shop/MoorvaleFundController.h"
#include "game/shop/OfferController.h"
#include "game/shop/ShopIAPController.h"
#include "game/states/PlaySeamWiring.h"
#include "game/states/PlayerAutoPlay.h"
#include "game/ui/UILevelUpPopup.h"
#include "game/web3/SEIWalletManager.h"
#include "kit/analytics/AnalyticsManager.h"
#include "kit/audio/AudioManager.h"
#include "kit/core/Log.h"
#include "kit/scenes/BriskoSceneManager.h"
#include "kit/ui/ScriptedAutoPlay.h"
#include "kit/ui/UIManager.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/RunSummary.h"
#include "platform/engine/Template.h"

namespace Game::States {

using Brisko::Analytics::FirebaseManager;
using Brisko::Analytics::RemoteConfigKey;
using Game::Services::AdsManager;

namespace {
// Keys read without an explicit fallback use 0.
int Remote(RemoteConfigKey key, int fallback = 0) {
    return FirebaseManager::Instance().GetIntConfig(key, fallback);
}
}  // namespace

// The number is static, so it changes as soon as the next play state is constructed, before
// Initialize, and Dispose leaves it as it is.
GamePlayState::GamePlayState(int moorvale) {
    moorvaleNum = moorvale;
}

GamePlayState::~GamePlayState() = default;

// The interval starts at the maximum and loses one reduction for each three full points of
// progress above the threshold, but never drops below the minimum. Suppose the threshold is 10,
// the maximum 180, the reduction 20 and the minimum 60: progress 12 gives step 0 and 180, progress
// 16 gives step 2 and 140, and progress 40 gives step 10, which would be -20 and is raised to 60.
int GamePlayState::GetTimeShowInterAds(int progress) {
    const int k = (progress - Remote(RemoteConfigKey::progress_show_inter_ads)) / 3;
    return std::max(Remote(RemoteConfigKey::time_show_inter_ads),
                    Remote(RemoteConfigKey::max_time_show_inter_ads) -
                        k * Remote(RemoteConfigKey::time_reduce_inter_ads));
}

void GamePlayState::Initialize() {
    _scope = Platform::Async::CancellationScope();
    // The loading state switches here from its own task, whose scope ends with the switch: what the
    // level starts below must live and die with the level, not with the loading.
    Platform::Async::CancellationToken::Use levelScope(_scope.Token());
    // The service hooks are filled before anything of the level is built, so that the code below
    // finds them set.
    WirePlaySeams();
    // 1-3: the registry, the tutorial, the access points.
    _gameManager = std::make_shared<GameManager>(*_config);
    if (auto* tutorial = Game::UI::TutorialCtl::Instance())
        tutorial->Setup(_gameManager.get(), _gameView->CameraController());
    gameManager = _gameManager;
    hudManager = _hudManager;
    levelView = _levelView;
    moorvalePlacesManager = _moorvalePlacesManager;
    // The registry has to be in the context before the player controller and the modules are made,
    // as they are built with this context or the injector. Ownership stays with _gameManager, and
    // Dispose uninstalls it.
    _context->Install(_gameManager.get());
    Platform::RunSummary::Set("world", std::to_string(moorvaleNum));

    // 4-5: the player and the camera.
    Game::Level::PlayerView* view = nullptr;
    if (auto tmpl = _gameView->Player().Get()) {
        Platform::GameObject* player = Platform::Object::Instantiate(*tmpl, Platform::Vector3{0, 0, 0},
                                                                     Platform::Quaternion::identity());
        view = player ? player->GetComponent<Game::Level::PlayerView>() : nullptr;
    }
    // Start-up goes on without a view: the controller is built on null, the facing is skipped and
    // the camera gets no target.
    if (!view) Game::Log::Error("[GamePlayState] The game view's player template has no PlayerView");
    _playerView = view;
    _playerController = std::make_unique<Game::Level::PlayerController>(view, *_context);
    // A bare pointer to an object this state owns; Dispose clears it before the controller is
    // destroyed.
    _gameManager->Player = _playerController.get();
    if (view) view->transform()->SetEulerAngles({0, 180, 0});
    // The camera belongs to the game view and not to this state, so it is set up afresh here and
    // switched off in Dispose. The snap comes last because it needs the new target.
    if (auto* camera = _gameView->CameraController()) {
        camera->ClearPanList();
        camera->SetPlayerTarget(view ? view->transform() : nullptr);
        camera->SetEnabled(true);
        camera->SnapToTarget();
    }
    if (auto* joystick = _gameView->Joystick()) joystick->SetEnabled(true);

    // 6-8: modules, HUD, idle player.
    InitLevelModules();
    _hudManager->ShowAdditional<Game::UI::GamePlayHudMediator>();
    _gameView->HideSplashScreen();
    // A level-up popup still open at the last quit left its reward pending.
    Game::UI::UILevelUpPopup::GrantPendingReward(*_gameManager);
    // The player enters its first state only now that the modules exist.
    _playerController->SwitchToState(std::make_unique<Game::Level::PlayerIdleState>());
    _playerController->ResumeBuffSpeed();
    _playerController->ResumeBuffCarry();
    // A replay's automatic-play switch acts on this level's player.
    Dask::UI::ScriptedAutoPlay::Level.Set(std::make_shared<PlayerAutoPlay>(*_gameManager));
    // Published once by hand, since the first tick is still up to a second away.
    PublishRunSummary();
    _timer->ONE_SECOND_TICK() += {this, &GamePlayState::PublishRunSummary};

    // 9: the ad timers.
    _timer->ONE_SECOND_TICK() += {this, &GamePlayState::ShowInterstitial};
    // The ads manager is subscribed directly, so Dispose has to remove this same pair of object
    // and method.
    if (auto* ads = AdsManager::Instance()) _timer->ONE_SECOND_TICK() += {ads, &AdsManager::ShowInterAFK};

    // 10-11: the main game screen and the notices.
    Game::UI::UIGameView::Popups.Set(std::make_shared<Game::UI::UIManagerGameScreenPopups>());
    if (auto* views = Game::UI::UIGameViewManager::Instance()) {
        _uiGameView = views->GetViewByName<Game::UI::UIGameView>("GamePlay");
        // The view is set up before it is shown.
        if (_uiGameView) {
            _uiGameView->SetUp();
            _uiGameView->UnlockDailyQuest();
        }
        views->ShowView(Game::UI::UIViewName::GamePlay);
    }
    if (auto* notices = Game::UI::NoticeManager::Instance()) notices->Init();

    // 12-17: funds and offers, attendance, shop checks, live event, rate-us, onboarding.
    if (auto* funds = Game::Shop::MoorvaleFundController::Instance()) funds->UnlockFund(_levelView);
    Game::Shop::OfferController::Instance()->Initialize();
    ShowPopupOffer();
    if (auto* attendance = Game::Progression::DailyAttendanceManager::Instance()) {
        attendance->Initialize();
        attendance->ShowDailyAttendance();
    }
    if (auto* shop = Game::Shop::ShopIAPController::Instance()) {
        // The status check is raised only if someone listens for it.
        if (shop->ON_CHECK_PREMIUM_PACK_STATUS().Count() > 0) shop->RaiseCheckPremiumPackStatus();
        shop->GrantPremiumPackMountIfMissing();
        shop->AutoActivatePremiumPackMount();
        if (shop->CheckDealRefreshable()) shop->RefreshDeal();
    }
    // Purchases left open by an earlier run are finished now that a level can take their grants.
    if (auto* iap = Game::Shop::IAPManager::Instance()) iap->StartInLevel();
    // Not awaited, so start-up goes on at once; the task begins while levelScope is in force.
    if (auto* liveOps = Game::LiveOps::LiveOpsManager::Instance()) liveOps->Initialize().Forget();
    if (auto* rateUs = Game::UI::RateUsManager::Instance()) {
        rateUs->Initialize();
        if (rateUs->CheckRateRefreshable()) rateUs->RefreshRateUs();
    }
    if (auto* onboarding = Game::Progression::OnboardingQuestController::Instance()) onboarding->Initialize();

    // 18-19: guide arrow, static scenery.
    if (!_gameView->PlayerGuideArrowPrefab().empty()) {
        // The manager's fields are filled by hand and must be set before its Initialize. Without a
        // prefab in the game view none is made, and arrowManager stays null.
        _arrowManager = std::make_unique<Game::UI::PlayerGuideArrowManager>();
        _arrowManager->_gameManager = _gameManager.get();
        _arrowManager->_timer = _timer;
        _arrowManager->_guideArrowPrefab = _gameView->PlayerGuideArrowPrefab();
        _arrowManager->Initialize();
        arrowManager = _arrowManager.get();
    }
    _moorvalePlacesManager->LoadEventStaticEnvironment();

    // 20-21: ambient sound and banner.
    _sfxMeowCountInterval = 10;
    _timer->ONE_SECOND_TICK() += {this, &GamePlayState::AmbientSoundCountdown};
    {
        Platform::Async::CancellationToken::Use use(_scope.Token());
        ShowBannerAds().Forget();
    }

    // 22-26: the scene is ready.
    if (auto* sceneManager = Brisko::BriskoSceneManager::Instance()) sceneManager->Finish();
    Brisko::Analytics::AnalyticsManager::LogEvent("loading_end");
    // Both flags are static and outlast a level, so a pause left on by an earlier one is lifted
    // here.
    Game::Level::CameraController::pausePan = false;
    Game::Level::CameraController::pauseZoom = false;
    if (auto* wallet = Game::Web3::SEIWalletManager::Instance()) {
        wallet->GetEventConfig();
        wallet->CheckEmailLinked(0);
    }
    if (auto* playFab = Orl::PlayFabManager::Instance()) playFab->GetEventConfig();
    // Comes last, when the registry and the level around it are complete; Dispose reports the end
    // of the session before it takes them apart.
    Game::Services::PlayerStateSnapshotService::Instance()->Initialize(_gameManager.get());
}

// The first nine modules find their views below the level view, the last three below the game
// view. AddModule passes on a null view when the holder has none. Dispose walks the list in this
// same order.
void GamePlayState::InitLevelModules() {
    using namespace Game::Level;
    AddModule<ReceptionModule, ReceptionModuleView>(_levelView);
    AddModule<EntityModule, EntityModuleView>(_levelView);
    AddModule<ReceptionParkingModule, ReceptionParkingModuleView>(_levelView);
    AddModule<ToiletModule, ToiletModuleView>(_levelView);
    AddModule<RestaurantModule, RestaurantModuleView>(_levelView);
    AddModule<SaunaModule, SaunaModuleView>(_levelView);
    AddModule<Game::LiveOps::LiveOpsModule, Game::LiveOps::LiveOpsModuleView>(_levelView);
    AddModule<FishFootMassageModule, FishFootMassageModuleView>(_levelView);
    AddModule<UtilityModule, UtilityModuleView>(_levelView);
    AddModule<CashModule, CashModuleView>(_gameView);
    AddModule<UISpritesModule, UISpritesModuleView>(_gameView);
    AddModule<UINotificationModule, UINotificationModuleView>(_gameView);
}

// Only the first world holds the offer back. With a threshold of 27, world 1 at progress 20 waits
// for PROGRESS_CHANGED, while world 1 at 27, or world 2 at any progress, asks for the offer at
// once.
void GamePlayState::ShowPopupOffer() {
    const int threshold = Remote(RemoteConfigKey::progress_show_offer, 27);
    if (_gameManager->Model->LoadProgress() < threshold && moorvaleNum == 1) {
        _gameManager->PROGRESS_CHANGED() += {this, &GamePlayState::ProgressChangeShowPopupOffer};
        return;
    }
    if (auto* shop = Game::Shop::ShopIAPController::Instance()) {
        Platform::Async::CancellationToken::Use use(_scope.Token());
        shop->ShowPopupOffer(threshold,
                             [] { Game::Shop::OfferController::Instance()->ToggleUIOfferButton(); })
            .Forget();
    }
}

// Handles each progress change until the callback below removes the subscription, so an offer that
// has not called back yet is asked for again at the next change. With no shop the subscription
// also stays.
void GamePlayState::ProgressChangeShowPopupOffer(int progress) {
    auto* shop = Game::Shop::ShopIAPController::Instance();
    if (!shop) return;
    // The callback may run after the level has ended. Registry pointer and token are captured by
    // value, and the token is tested before the pointer is used.
    GameManager* manager = _gameManager.get();
    Platform::Async::CancellationToken token = _scope.Token();
    Platform::Async::CancellationToken::Use use(token);
    shop->ShowPopupOffer(
            progress,
            [this, manager, token] {
                Game::Shop::OfferController::Instance()->ToggleUIOfferButton();
                if (!token.IsCancellationRequested())
                    manager->PROGRESS_CHANGED() -= {this, &GamePlayState::ProgressChangeShowPopupOffer};
            })
        .Forget();
}

// Shows no ad itself: it counts the seconds since the last reset in the ads manager's interTimer
// and reports each new value. Seconds below the progress threshold, or while a rewarded or
// interstitial ad is on screen, are not counted.
void GamePlayState::ShowInterstitial() {
    auto* ads = AdsManager::Instance();
    if (!ads) return;
    if (_gameManager->Model->LoadProgress() < Remote(RemoteConfigKey::progress_show_inter_ads)) return;
    if (ads->adapter && (ads->adapter->IsRewardedAdShowing() || ads->adapter->IsInterAdShowing())) return;
    // The count stops one past the interval: at 140 the timer still goes from 140 to 141, and then
    // rests there until it is set back elsewhere.
    if (ads->interTimer <= static_cast<float>(GetTimeShowInterAds(_gameManager->Model->LoadProgress()))) {
        ads->interTimer += 1;
        ads->RaiseInterTimerChange(static_cast<int>(ads->interTimer));
    }
}

// Called once a second, so a sound plays on each tenth call.
void GamePlayState::AmbientSoundCountdown() {
    if (--_sfxMeowCountInterval > 0) return;
    _sfxMeowCountInterval = 10;
    if (auto* audio = Game::Audio::AudioManager::Instance())
        audio->PlaySFX("sfx_cat_meow_" + std::to_string(Platform::Random::Range(1, 6)));
}

// Makes ten passes, and waits five seconds in a pass only while the remote config or a loaded
// banner is lacking. If both arrive during the third wait, about 15 seconds have gone and the
// other seven passes run straight through; if they never do, it goes on after about 50 seconds all
// the same.
Platform::Async::Task<void> GamePlayState::ShowBannerAds() {
    const auto token = _scope.Token();
    for (int pass = 0; pass < 10; ++pass) {
        if (!Game::LiveOps::LiveOpsManager::IsInstanceValid()) co_return;
        auto* ads = AdsManager::IsInstanceValid() ? AdsManager::Instance() : nullptr;
        if (!FirebaseManager::IsRemoteConfigAvailable.load(std::memory_order_acquire) || !ads ||
            !ads->HasLoadedBannerAd())
            co_await Platform::Async::Delay(5000);
        // The token is a local copy, so this test is valid even if the state went during the wait.
        // It must come before _gameManager is used.
        if (token.IsCancellationRequested()) co_return;
    }
    // Below the unlock value the banner is hidden and ShowBanner takes over, waiting for progress
    // to get there.
    if (_gameManager->Model->LoadProgress() < Remote(RemoteConfigKey::banner_unlock)) {
        if (auto* ads = AdsManager::Instance()) ads->HideBannerAds();
        _gameManager->PROGRESS_CHANGED() += {this, &GamePlayState::ShowBanner};
    } else {
        ShowBannerNow();
    }
}

// The subscription is removed at the first value that reaches the threshold, so the banner is
// started from here once.
void GamePlayState::ShowBanner(int progress) {
    if (progress < Remote(RemoteConfigKey::banner_unlock)) return;
    _gameManager->PROGRESS_CHANGED() -= {this, &GamePlayState::ShowBanner};
    ShowBannerNow();
}

// A bought remove-ads pack hides the banner. Otherwise it is started only if one is loaded, the
// All_Scene type is available and none is showing yet; in the remaining cases nothing changes. A
// missing shop counts as no pack bought.
void GamePlayState::ShowBannerNow() {
    auto* ads = AdsManager::Instance();
    auto* shop = Game::Shop::ShopIAPController::Instance();
    if (!ads) return;
    const bool noAds = shop && shop->HasPurchasedRemoveAdsPack();
    if (ads->HasLoadedBannerAd() && ads->HasAdsBanner(Game::Services::AdsType::All_Scene) &&
        !ads->isShowingBannerAd() && !noAds)
        ads->WatchBannerAd(Game::Services::AdsType::All_Scene, _gameManager->Model->LoadLvl(), 0);
    else if (noAds)
        ads->HideBannerAds();
}

// The guard covers a Dispose without an earlier Initialize, when there is no registry yet.
void GamePlayState::PublishRunSummary() {
    if (!_gameManager) return;
    Platform::RunSummary::Set("cash", std::to_string(_gameManager->Model->MoorvaleCash()));
}

// The scope is cancelled first, so that tasks still waiting find their token cancelled and leave
// the level alone. The session end and the last cash value are reported next, while the registry
// is still whole; only then are the player, the modules and the HUD taken down.
void GamePlayState::Dispose() {
    _scope.Cancel();
    if (Game::Services::PlayerStateSnapshotService::IsInstanceValid())
        Game::Services::PlayerStateSnapshotService::Instance()->OnSessionEnd();
    PublishRunSummary();
    _timer->ONE_SECOND_TICK() -= {this, &GamePlayState::PublishRunSummary};
    if (auto* camera = _gameView->CameraController()) camera->SetEnabled(false);
    // The places on sale go with their level.
    if (Game::Shop::ShopIAPController::IsInstanceValid())
        Game::Shop::ShopIAPController::Instance()->ClearListVisibleUnlockHud();
    // The automatic player was built on this registry, so it is dropped before the level comes
    // apart.
    Dask::UI::ScriptedAutoPlay::Level.Reset();
    // The player goes first: its spot state puts its spot back into the registry, and the spot
    // belongs to a place the modules are about to take down.
    if (_playerController) _playerController->Dispose();
    // The modules are all disposed before the first is destroyed, so no module's Dispose meets a
    // neighbour that has already been freed.
    for (auto& module : _levelModules) module->Dispose();
    _levelModules.clear();
    _hudManager->HideAdditional<Game::UI::GamePlayHudMediator>();
    if (auto* joystick = _gameView->Joystick()) joystick->SetEnabled(false);
    if (_arrowManager) _arrowManager->Dispose();
    _arrowManager.reset();
    // This bare pointer would otherwise still point at the manager just destroyed.
    arrowManager = nullptr;
    if (_playerController) _playerController->Dispose();
    // The controller's child context shares the root's objects, this state's machine among them:
    // released here, or the two would keep each other alive.
    if (_gameManager) _gameManager->Player = nullptr;
    _playerController.reset();
    _timer->ONE_SECOND_TICK() -= {this, &GamePlayState::ShowInterstitial};
    // Instance is asked for only if the manager still exists, as it may be gone before the level.
    if (AdsManager::IsInstanceValid())
        _timer->ONE_SECOND_TICK() -= {AdsManager::Instance(), &AdsManager::ShowInterAFK};
    // The countdown goes with the level too (the next load clears the timer, a reload replaces it).
    _timer->ONE_SECOND_TICK() -= {this, &GamePlayState::AmbientSoundCountdown};
    if (_gameManager) _context->Uninstall(_gameManager.get());
    // Cleared only if it still holds this state's HUD manager, so a value set by another state is
    // kept.
    if (hudManager == _hudManager) hudManager = nullptr;
}

}  // namespace Game::States
