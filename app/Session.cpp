#include "app/Session.h"

#include <utility>

#include "app/AppWiring.h"
#include "game/account/AccountDeletion.h"
#include "game/account/FacebookSignInUtils.h"
#include "game/account/GoogleSignInUtils.h"
#include "game/core/config/FirebaseManager.h"
#include "game/core/net/InternetCheckUtil.h"
#include "game/liveops/UILiveOpsWelcomePopup.h"
#include "game/services/LocalNotification.h"
#include "game/services/OfferwallClient.h"
#include "game/services/OfferwallController.h"
#include "game/shop/ShopIAPController.h"
#include "game/states/GamePlayState.h"
#include "game/ui/TextSpriteHelper.h"
#include "game/ui/UIPopupOrl.h"
#include "kit/analytics/AnalyticsManager.h"
#include "kit/audio/AudioDataManager.h"
#include "kit/audio/AudioManager.h"
#include "kit/backend/APIManager.h"
#include "kit/backend/APIManagerWrapper.h"
#include "kit/core/seams/Seam.h"
#include "kit/playerdata/LocalPlayerData.h"
#include "kit/playerdata/QuestCenter.h"
#include "kit/playerdata/SyncManchine.h"
#include "kit/resources/BriskoResourceManager.h"
#include "kit/ui/UICanvas.h"
#include "kit/ui/UIInputBlockingPanel.h"
#include "kit/ui/UIManager.h"
#include "kit/utils/GlobalData.h"
#include "kit/utils/ManualSingletonMono.h"
#include "kit/widgets/UIIcon.h"
#include "platform/async/TaskScheduler.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/backend/IHostedBackend.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Lockstep.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Random.h"
#include "platform/engine/RunSummary.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/net/Connectivity.h"
#include "platform/net/HttpClient.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/services/BackendAnalyticsSink.h"
#include "platform/services/ConsentProvider.h"
#include "platform/services/DesktopNotifier.h"
#include "platform/services/FeedbackForm.h"
#include "platform/services/HapticsDevice.h"
#include "platform/services/HouseAdNetwork.h"
#include "platform/services/NotificationCenter.h"
#include "platform/services/Offerwall.h"
#include "platform/services/ReminderTimers.h"
#include "platform/services/UrlOpener.h"
#include "platform/storage/CredentialStore.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/SaveFileSystem.h"
#include "platform/storage/SqliteKeyValueStore.h"
#include "platform/text/Localization.h"
#include "platform/ui/InputModule.h"
#include "platform/ui/PointerScript.h"
#include "server/backend/BackendServices.h"

namespace App {

namespace {
// No ad ever ready and no consent dialog: how a test finds the game unless it asks for ads.
void QuietAdsForTests() {
    auto ads = std::make_shared<Platform::Services::HouseAdNetwork>();
    ads->SetFault(Platform::Services::AdFault::NotReady);
    Platform::Services::IAdNetwork::Set(std::move(ads));
    Platform::Services::IConsentProvider::Set(std::make_shared<Platform::Services::DialogConsentProvider>(
        Platform::Services::DialogConsentProvider::Mode::NotRequired));
    Platform::Services::IOfferwall::Set(nullptr);
    Game::Services::OfferwallClient::ResetEventsForTests();
}
}  // namespace

Session::Session(SessionOptions options) : _options(std::move(options)) {}

Session::~Session() {
    Stop();
}

void Session::Started(std::function<void()> stop) {
    _stops.push_back(std::move(stop));
}

bool Session::Start() {
    if (Running()) return true;
    _error.clear();

    if (!_options.logFile.empty()) {
        Platform::Debug::SetLogFile(_options.logFile);
        Started([] { Platform::Debug::SetLogFile({}); });
    }

    // The device key-value store. An unreadable database is left untouched: play goes on with
    // values in memory only, rather than overwriting the player's progress.
    if (auto store = Platform::SqliteKeyValueStore::Open()) {
        Platform::PlayerPrefs::SetStore(std::shared_ptr<Platform::KeyValueStore>(std::move(store)));
    } else {
        Platform::Debug::LogError(
            "The key-value store could not be opened; this session's progress is kept in memory only");
    }

    std::unique_ptr<Platform::IRenderer> renderer;
    if (!_options.headless) {
        Platform::WindowOptions window;
        if (_options.windowWidth > 0) {
            window.width = _options.windowWidth;
            window.height = _options.windowHeight;
        }
        window.fullscreen = _options.fullscreen;
        std::string glError;
        renderer = Platform::SdlRenderer::Create(window, &glError);
        if (!renderer && !glError.empty()) {
            // A window that cannot draw would only show black: say what is missing instead.
            _error = "the window cannot draw: " + glError;
            Stop();
            return false;
        }
        if (!renderer) {
            Platform::Debug::LogWarning("No window could be opened; running headless");
            _options.headless = true;
        }
    }
    if (!renderer) renderer = std::make_unique<Platform::NullRenderer>();
    _view = renderer.get();
    Platform::Application::SetBackend(std::move(renderer));
    Started([this] {
        Platform::Application::SetBackend(nullptr);  // closes the window
        _view = nullptr;
    });
    Platform::Clock::UseVirtual(_options.headless);

    // The ad network and the consent service of this run.
    {
        auto ads = std::make_shared<Platform::Services::HouseAdNetwork>();
        ads->SetFault(_options.adFault);
        Game::Shop::ShopIAPController::automaticOffers = _options.automaticOffers;
        Game::LiveOps::UILiveOpsWelcomePopup::opensByItself = _options.eventStartPopups;
        Platform::Services::IAdNetwork::Set(std::move(ads));
        Platform::Services::IConsentProvider::Set(std::make_shared<Platform::Services::DialogConsentProvider>(
            _options.askConsent ? Platform::Services::DialogConsentProvider::Mode::Ask
                                : Platform::Services::DialogConsentProvider::Mode::NotRequired));
        auto offerwall = std::make_shared<Platform::Services::HouseOfferwall>();
        offerwall->SetServer(std::make_shared<Game::Services::OfferwallHostServer>());
        Platform::Services::IOfferwall::Set(std::move(offerwall));
        Started([] { QuietAdsForTests(); });
    }

    // The save writer of the data folder; dropping it finishes what it was given.
    Platform::SaveFileSystem::SetShared(std::make_shared<Platform::SaveFileSystem>(
        Platform::SaveFileSystem::DefaultDir(), std::make_shared<Platform::CredentialStore>()));
    Started([] {
        Platform::SaveFileSystem::Shared().Flush();
        Platform::SaveFileSystem::SetShared(nullptr);
    });

    // Headless, the threads answer in step with the frames: the same seed and input script give
    // the same run, whatever the machine's timing.
    if (_options.headless) {
        Platform::Lockstep::Enable();
        _settler = Platform::Lockstep::AddSettler([] { Platform::SaveFileSystem::Shared().Flush(); });
        Started([this] {
            Platform::Lockstep::RemoveSettler(_settler);
            _settler = 0;
            Platform::Lockstep::Disable();
        });
    }

    // Sound card with a window; headless runs stay quiet and keep a record of what would play.
    if (_options.headless)
        Game::Audio::AudioManager::SetDevice(std::make_shared<Platform::SilentAudioDevice>());
    else
        Game::Audio::AudioManager::SetDevice(std::make_shared<Platform::SdlAudioDevice>());
    Started([] { Game::Audio::AudioManager::SetDevice(nullptr); });  // closes the sound device
    // Rumble where a haptic device or controller is there; headless runs only record the asks.
    if (_options.headless)
        Platform::Haptics::SetDevice(std::make_shared<Platform::RecordingHapticsDevice>());
    else
        Platform::Haptics::SetDevice(std::make_shared<Platform::SdlHapticsDevice>());
    Started([] { Platform::Haptics::SetDevice(nullptr); });

    Platform::Random::InitState(static_cast<int>(_options.seed));
    Platform::Time::Reset();

    // The embedded backend and the game's web functions on their own loopback port.
    WireGameAndServer();
    // Nobody would see a browser opened by a headless run.
    if (_options.headless) Platform::UrlOpener::SetLauncher(std::make_shared<Platform::LoggingUrlLauncher>());
    if (!Server::Backend::BackendServices::Start())
        Platform::Debug::LogError("The function host could not start");
    Started([] { Server::Backend::BackendServices::Stop(); });

    StartAnalytics();
    StartNotifications();

    // Google, Apple and Facebook sign-in, from the backend settings of the data directory.
    _signIn = StartSignIn();
    Started([this] { _signIn.reset(); });

    // The backend client and the sign-in providers send over the shared HTTP client, which
    // attaches to the frame loop on first use; nothing it still waits for is answered after the
    // services behind it have stopped.
    Started([] { Platform::HttpClient::Shared().CancelAll(); });

    // The local service host answers the connectivity check.
    Platform::Connectivity::RegisterCheckRoute(_serviceHost);
    if (!_serviceHost.Start(0)) Platform::Debug::LogError("The local service host could not start");
    Platform::Connectivity::SetCheckUrl(_options.connectivityUrl.empty()
                                            ? Platform::Connectivity::CheckUrlFor(_serviceHost)
                                            : _options.connectivityUrl);
    Started([this] {
        _serviceHost.Stop();
        Platform::Connectivity::SetCheckUrl({});
    });
    return true;
}

void Session::StartAnalytics() {
    // Every event goes to the backend's events function in batches; while offline (or signed out)
    // they wait in the data folder, and a later session sends them.
    auto sink =
        std::make_shared<Platform::BackendAnalyticsSink>(Platform::Paths::DataDir() / kAnalyticsQueueFile);
    sink->SetTransport([](const nlohmann::json& batch, std::function<void(bool)> done) {
        auto* backend = Brisko::PlayFabAPI::APIManager::Backend();
        if (!backend || !backend->IsClientLoggedIn()) return false;
        backend->ExecuteFunction(
            Platform::BackendAnalyticsSink::kFunctionName, batch,
            [done](const Platform::Backend::FunctionResult& result) {
                // A batch the backend refuses would be refused again: it is let go, not retried.
                std::string refusal = result.ErrorMessage.value_or("");
                if (refusal.empty() && result.Result.is_object()) refusal = result.Result.value("Error", "");
                if (!refusal.empty())
                    Platform::Debug::LogWarning("[Analytics] the backend refused a batch: " + refusal);
                done(true);
            },
            [done](const Platform::Backend::BackendError&) { done(false); });
        return true;
    });
    Brisko::Analytics::AnalyticsManager::SetService(sink);
    const int poller = Platform::MainThread::AddPoller([sink] { sink->Pump(); });
    Started([poller, sink] {
        Platform::MainThread::RemovePoller(poller);
        sink->Persist();
        Brisko::Analytics::AnalyticsManager::SetService(nullptr);
    });
}

void Session::StartNotifications() {
    // The desktop's notification service shows reminders while the game runs; a systemd user
    // session keeps them for while it is closed. Headless runs (tests) never arm the user's timers.
    std::unique_ptr<Platform::IReminderTimers> timers;
    if (!_options.headless && Platform::SystemdReminderTimers::Available())
        timers = std::make_unique<Platform::SystemdReminderTimers>();
    auto center = std::make_shared<Platform::NotificationCenter>(
        Platform::Paths::DataDir() / kNotificationScheduleFile, Platform::DesktopNotifier::Connect(),
        std::move(timers));
    Platform::Debug::Log(std::string("[Notifications] reminders for while the game is closed: ") +
                         center->TimersName());
    Game::Services::LocalNotification::Center.Set(
        std::make_shared<Game::Services::DesktopLocalNotificationCenter>(std::move(center)));
    // Back to dropping reminders: the centre's schedule is written as it goes away.
    Started([] { Game::Services::LocalNotification::Center.Set(nullptr); });
}

bool Session::Boot() {
    Platform::SceneManager::LoadBuildSettings();
    Platform::RunSummary::Set("state", "none");
    const bool loaded = Platform::SceneManager::LoadScene("Boot").IsValid();
    if (!loaded) Platform::Debug::LogError("The boot scene could not be loaded; running an empty world");
    // Touches, the mouse and the script reach the UI each frame.
    Platform::UI::InputModule::Install();
    Started([] {
        // Waits still pending (a banner retry, say) end here, so their frames are freed before exit.
        Platform::Async::TaskScheduler::CancelAll();
        Platform::UI::PointerScript::Stop();
        Platform::UI::InputModule::Uninstall();
    });
    return loaded;
}

void Session::SettleSaves() {
    for (int i = 0; i < 1000; ++i) {
        Platform::SaveFileSystem::Shared().Flush();
        if (Platform::MainThread::Drain() == 0) break;
    }
    Platform::PlayerPrefs::Save();
}

void Session::Stop() {
    // Popped one at a time: a stop that throws leaves the earlier ones for the destructor.
    while (!_stops.empty()) {
        auto stop = std::move(_stops.back());
        _stops.pop_back();
        if (stop) stop();
    }
}

void Session::ResetAllForTests(Keep keep) {
    Platform::Async::TaskScheduler::CancelAll();
    Platform::UI::PointerScript::Stop();
    Platform::UI::PointerScript::SetAutoPlaySwitch(nullptr);
    Platform::UI::InputModule::Uninstall();
    Platform::Application::ResetForTests();
    Platform::HttpClient::Shared().CancelAll();
    Platform::Connectivity::SetCheckUrl({});
    Platform::Lockstep::Disable();
    Platform::RunSummary::Clear();
    Platform::Localization::ResetForTests();
    Platform::FeedbackForm::ResetForTests();

    Server::Backend::BackendServices::Stop();
    Brisko::PlayFabAPI::APIManager::ResetForTests();
    Orl::APIManagerWrapper::ResetForTests();
    Brisko::LocalPlayerData::SyncManchine::ResetForTests();
    Brisko::LocalPlayerData::LocalPlayerData::ResetForTests();
    Brisko::LocalPlayerData::QuestCenter::ResetForTests();
    Brisko::Analytics::AnalyticsManager::ResetForTests();
    Brisko::Analytics::FirebaseManager::Instance().ResetForTests();
    Brisko::ResourceManager::BriskoResourceManager::ResetForTests();
    Dask::Utils::GlobalData::ResetForTests();
    Dask::Utils::ManualSingletons::ResetAllForTests();
    QuietAdsForTests();
    Dask::UI::UIManager::ResetForTests();
    Dask::UI::UIInputBlockingPanel::ResetForTests();
    Dask::UI::UICanvas::ResetForTests();
    Brisko::UI::UIIcon::ResetForTests();
    Game::Audio::AudioDataManager::ResetForTests();
    Game::Audio::AudioManager::SetDevice(nullptr);
    Platform::Haptics::SetDevice(nullptr);
    Dask::Core::Seams::ResetAll();

    Game::States::GamePlayState::gameManager.reset();
    Game::States::GamePlayState::moorvaleNum = 0;
    Game::UI::UIPopupOrl::ResetForTests();
    Game::UI::TextSpriteHelper::ResetForTests();
    Orl::InternetCheckUtil::SetMessageBox({});
    Orl::GoogleSignInUtils::ResetForTests();
    Orl::FacebookSignInUtils::ResetForTests();
    Game::Account::AccountDeletion::ResetForTests();

    if (keep == Keep::Nothing) {
        Platform::PlayerPrefs::SetStore(nullptr);
        Platform::SaveFileSystem::SetShared(nullptr);
    }
}

}  // namespace App
