/*
 * Brings the game up from the boot scene and takes it down again. Start wires the kit, then
 * StartUpSequence makes the clock, applies the device settings, launches InitManagers without
 * waiting for it and builds the root context in which the state machine enters its first state.
 * Manager start-up can therefore still be going on while states run. Reload and OnDestroy tear
 * down in the same order: init scope, state machine, context. Reload then runs StartUpSequence
 * again, so every step in it must bear repeating.
 */
#include "game/startup/GameStartBehaviour.h"

#include <fmt/format.h>

#include <chrono>

#include "game/account/PlayerDataManager.h"
#include "game/core/config/ConfigManager.h"
#include "game/core/config/FirebaseManager.h"
#include "game/core/config/OrlDefine.h"
#include "game/core/net/InternetCheckUtil.h"
#include "game/core/ui/HudManager.h"
#include "game/hud/GameView.h"
#include "game/hud/TutorialHand.h"
#include "game/hud/UIGameViewManager.h"
#include "game/services/AdsManager.h"
#include "game/services/GlobalEffectManager.h"
#include "game/services/LocalNotification.h"
#include "game/services/NativeAdSlotsManager.h"
#include "game/shop/IAPManager.h"
#include "game/shop/ShopHostCaller.h"
#include "game/shop/UIPurchaseSheet.h"
#include "game/startup/GameSeamWiring.h"
#include "game/startup/KitSeamWiring.h"
#include "game/startup/Storage.h"
#include "game/states/GameInitializeState.h"
#include "game/states/GameStateManager.h"
#include "kit/analytics/AnalyticsManager.h"
#include "kit/analytics/FBManager.h"
#include "kit/audio/AudioManager.h"
#include "kit/core/Log.h"
#include "kit/core/injection/Injector.h"
#include "kit/localization/LanguageSettings.h"
#include "kit/overlay/BriskoOverlayLoading.h"
#include "kit/utils/TypeName.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Application.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Log.h"
#include "platform/engine/RunSummary.h"

namespace Game {

REGISTER_COMPONENT(GameStartBehaviour);

GameStartBehaviour::~GameStartBehaviour() = default;

void GameStartBehaviour::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_overlayLoading", _overlayLoading).Field("_hasRenderPipeline", _hasRenderPipeline);
    // Starts from the struct's defaults, and only when none exist yet, so a second read keeps
    // values the quality tier has already lowered.
    if (v.IsReading() && _hasRenderPipeline && !_renderPipeline) _renderPipeline.emplace();
}

bool GameStartBehaviour::IsLowEnd(const DeviceReadings& d) {
    // One poor reading is enough: 8192 MB RAM, 2048 MB VRAM and 8 cores with shader level 30 is
    // still low. The memory bounds are inclusive (exactly 3072 MB is low), while 5 cores and
    // shader level 35 pass. A reading of 0 counts as low.
    return d.ramMb <= 3072 || d.vramMb <= 512 || d.cpuCount < 5 || d.shaderLevel < 35;
}

std::string GameStartBehaviour::ApplyDeviceQualityTier(const DeviceReadings& d,
                                                       RenderPipelineSettings* asset) {
    const bool low = IsLowEnd(d);
    // Only ever lowers the asset; nothing here puts the old values back. Without an asset the tier
    // is still logged, with an empty RenderScale.
    if (low && asset) {
        asset->renderScale = 0.85f;
        asset->shadowDistance = 30.0f;
        asset->mainLightShadowmapResolution = 512;
    }
    return fmt::format("[Quality] RAM={}MB VRAM={}MB CPU={} Shader={} \u2192 {} (RenderScale={})", d.ramMb,
                       d.vramMb, d.cpuCount, d.shaderLevel, low ? "Low" : "Medium",
                       asset ? fmt::format("{}", asset->renderScale) : std::string());
}

int GameStartBehaviour::TargetFrameRateFor(Platform::RefreshRate rate) {
    // Avoids dividing by zero when no usable rate is reported; -1 goes to the engine as the
    // target.
    if (rate.denominator == 0) return -1;
    // The cast drops the fraction: 60000/1001 is about 59.94 and gives 59.
    return static_cast<int>(static_cast<double>(rate.numerator) / static_cast<double>(rate.denominator));
}

void GameStartBehaviour::Start() {
    // Done here and not in StartUpSequence, so a reload keeps the kit's wiring while the game's
    // own seams are set again.
    WireKitSeams();
    StartUpSequence();
}

void GameStartBehaviour::Update() {
    // The clock is missing until StartUpSequence has made it, hence the test in all three
    // forwarders.
    if (_timer) _timer->Update();
}
void GameStartBehaviour::LateUpdate() {
    if (_timer) _timer->LateUpdate();
}
void GameStartBehaviour::FixedUpdate() {
    if (_timer) _timer->FixedUpdate();
}

void GameStartBehaviour::StartUpSequence() {
    WireGameSeams();
    // Texts first: the overlay, the message box and every label read the player's language.
    Dask::Localization::LanguageSettings::Initialize(Orl::OrlDefine::LstAllowedLanguages);
    // 1-2: the clock, the overlay at once at 0 %.
    _timer = std::make_shared<Game::Core::Timer>();
    if (auto* overlay = _overlayLoading.Get()) {
        overlay->Show(true, nullptr);
        overlay->SetPercent(0);
    }
    // 3-5: frame rate, background running, vertical sync, quality tier.
    Platform::Application::SetTargetFrameRate(TargetFrameRateFor(Platform::Screen::currentRefreshRate()));
    Platform::Application::SetRunInBackground(false);
    Platform::QualitySettings::SetVSyncCount(0);
    const DeviceReadings device{
        Platform::SystemInfo::systemMemorySize(), Platform::SystemInfo::graphicsMemorySize(),
        Platform::SystemInfo::processorCount(), Platform::SystemInfo::graphicsShaderLevel()};
    Platform::Debug::Log(ApplyDeviceQualityTier(device, _renderPipeline ? &*_renderPipeline : nullptr));

    // 6: the managers, not awaited; a reload or the end of this object ends them.
    _initScope = Platform::Async::CancellationScope();
    {
        // The scope above is new for every run: Reload has cancelled the earlier one, and with
        // that token InitManagers would stop at its first check.
        Platform::Async::CancellationToken::Use use(_initScope.Token());
        InitManagers().Forget();
    }

    // 7-11: the root context.
    auto storage = std::make_shared<Game::Managers::Storage>();
    auto context = std::make_unique<Injection::Context>();
    auto stateManager = std::make_shared<Game::States::GameStateManager>();
    context->Install(std::make_shared<Injection::Injector>(*context), stateManager,
                     std::make_shared<Game::Managers::HudManager>());
    // Components go in as plain pointers, which the context must not use after this object is
    // gone; OnDestroy disposes it in time.
    for (auto& component : gameObject()->components())
        if (component && !component->IsDestroying()) context->Install(component.get());
    // The HUD manager reaches the game view through the HUD-views face.
    if (auto* gameView = GetComponent<Game::UI::GameView>())
        context->InstallByType<Game::UI::Hud::IHudViews>(static_cast<Game::UI::Hud::IHudViews*>(gameView));
    context->Install(_timer, storage);
    // Must follow the installs above and precede the first state, which works with the injected
    // context.
    context->ApplyInstall();
    _context = std::move(context);

    // 12-13: first state, then publish the context.
    stateManager->CHANGE_STATE() += {this, &GameStartBehaviour::OnStateChanged};
    // The listener is attached before this switch, so the first state's name is recorded too.
    stateManager->SwitchToState<Game::States::GameInitializeState>();
    // Until this line Context() returns null, also for code that the first switch runs directly.
    _publishedContext = _context.get();
}

void GameStartBehaviour::StartStore() {
    // Made once per process: purchases on their way keep their store across a reload.
    if (Game::Shop::IAPManager::Instance()) return;
    auto caller = Game::Shop::ShopHostCaller();
    // The caller is passed on here before the move below hands it to the manager; the other way
    // round the store would get an emptied one.
    auto store = std::make_shared<Platform::BackendStore>(caller);
    // Set before the manager is installed, so no purchase can reach the store without its sheet.
    store->Sheet = &Game::Shop::UIPurchaseSheet::Present;
    Game::Shop::IAPManager::Install(
        std::make_unique<Game::Shop::IAPManager>(std::move(store), std::move(caller)));
}

void GameStartBehaviour::OnStateChanged(Game::States::GameState* state) {
    // A null state leaves the previous name standing.
    if (!state) return;
    std::string name = Game::Utilities::TypeName(typeid(*state));
    // Keeps what follows the last "::", so "Game::States::GameInitializeState" becomes
    // "GameInitializeState"; a name without a namespace stays whole.
    if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
    _stateName = name;
    Platform::RunSummary::Set("state", name);
}

void GameStartBehaviour::OnDestroy() {
    // Comes first, so that an InitManagers still waiting stops at its next check instead of using
    // this object.
    _initScope.Cancel();
    if (!_context) return;
    // The state machine goes before the context, because it is looked up there and its states may
    // still use what the context holds.
    if (auto* stateManager = _context->TryGet<Game::States::GameStateManager>()) stateManager->Dispose();
    _context->Dispose();
    _publishedContext = nullptr;
}

void GameStartBehaviour::Reload() {
    _initScope.Cancel();
    if (_context) {
        if (auto* stateManager = _context->TryGet<Game::States::GameStateManager>()) stateManager->Dispose();
        _context->Dispose();
    }
    // Cleared before the restart, so Context() gives null rather than the disposed context while
    // the new one is being built.
    _publishedContext = nullptr;
    // The old context may still be referred to by states that are retired at the next drain.
    Platform::MainThread::Post([old = std::shared_ptr<Injection::Context>(std::move(_context))] {});
    // StartUpSequence shows the overlay again and sets it back to 0.
    if (auto* overlay = _overlayLoading.Get()) overlay->Hide(true);
    StartUpSequence();
}

Platform::Async::Task<void> GameStartBehaviour::InitManagers() {
    // Copied before the first wait. Reload replaces _initScope, so reading the member after a wait
    // would give the new run's token and the old run would carry on beside it.
    const auto token = _initScope.Token();
    auto overlay = [this](int percent) {
        // The handle is resolved at each call, since the overlay may disappear between two steps.
        if (auto* o = _overlayLoading.Get()) o->SetPercent(percent);
    };
    if (auto* playerData = Game::Account::PlayerDataManager::Instance()) playerData->Init(this);
    Orl::Config::ConfigManager::Init();
    StartStore();
    overlay(10);

    co_await Orl::InternetCheckUtil::WaitForInternetConnection();
    // The object may be gone after a wait, and the overlay lambda uses it, so this check has to
    // come before any further step.
    if (token.IsCancellationRequested()) co_return;
    // Events logged before the analytics service is ready go out once it is.
    Brisko::Analytics::FirebaseManager::Instance().SetOnAvailable([] {
        Brisko::Analytics::AnalyticsManager::SetServiceReady(true);
        Brisko::Analytics::AnalyticsManager::FlushPendingEvents();
    });
    // Started after the callback is registered, so availability reported during Init is not
    // missed.
    auto remoteConfig = Brisko::Analytics::FirebaseManager::Instance().Init();
    // A named wait: GCC 12 destroys a lambda temporary of a co_await expression twice.
    Platform::Async::WaitUntil remoteConfigReady([remoteConfig] {
        // A zero timeout only polls the future, so the main thread is not blocked while the
        // settings are fetched.
        return remoteConfig.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    co_await remoteConfigReady;
    if (token.IsCancellationRequested()) co_return;
    overlay(30);

    // From here on a manager that is absent is skipped and the percentage still advances.
    if (auto* ads = Game::Services::AdsManager::Instance(); ads && ads->adapter) ads->adapter->Init();
    overlay(40);
    Brisko::Analytics::FBManager::Instance().Init();
    if (auto* audio = Game::Audio::AudioManager::Instance()) audio->FadeIn("bgm_gameplay", 2.0f);
    if (auto* views = Game::UI::UIGameViewManager::Instance())
        views->ShowView(Game::UI::UIViewName::GamePlay);
    if (auto* haptics = Game::Services::GlobalEffectManager::Instance()) haptics->Init();
    if (auto* hand = Game::UI::TutorialHand::Instance()) hand->Hide();
    if (auto* notifications = Game::Services::LocalNotification::Instance()) notifications->Init();
    // The last percentage set here; this method neither completes nor hides the overlay.
    overlay(50);
    if (auto* nativeAds = Game::Services::NativeAdSlotsManager::Instance()) nativeAds->Init();
}

}  // namespace Game
