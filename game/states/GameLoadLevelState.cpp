/*
 * Takes one world from its saved number to a level ready for play. Initialize loads the meta
 * features, settles which world to open, subscribes to scene loads and asks for the scene. The
 * rest runs from that event: OnSceneLoaded finds the places manager, waits for the layout and
 * initialises the module views, then OnChangeSceneComplete finds the level view and switches to
 * GamePlayState. The two finds put their objects into the injection context before the switch. A
 * failure along the way is logged where it is an error and leaves the state without starting play.
 * The scope ties the waiting task to this state's life.
 */
#include "game/states/GameLoadLevelState.h"

#include "game/core/model/GameModel.h"
#include "game/hud/RateUsManager.h"
#include "game/level/characters/UtilityModuleView.h"
#include "game/level/places/LevelView.h"
#include "game/level/places/MoorvalePlacesManager.h"
#include "game/level/places/modules/EntityModuleView.h"
#include "game/level/places/modules/FishFootMassageModuleView.h"
#include "game/level/places/modules/ReceptionModuleView.h"
#include "game/level/places/modules/ReceptionParkingModuleView.h"
#include "game/level/places/modules/RestaurantModuleView.h"
#include "game/level/places/modules/SaunaModuleView.h"
#include "game/level/places/modules/ToiletModuleView.h"
#include "game/liveops/LiveOpsModuleView.h"
#include "game/progression/DailyQuestController.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsTimerService.h"
#include "game/shop/OfferController.h"
#include "game/shop/ShopIAPController.h"
#include "game/states/GamePlayState.h"
#include "kit/analytics/AnalyticsManager.h"
#include "kit/core/Log.h"
#include "kit/core/timer/Timer.h"
#include "kit/scenes/BriskoSceneManager.h"

namespace Game::States {

namespace {
// Null both without an ads manager and with a manager that has no adapter, so callers need a
// single test.
Game::Services::IAdMediationAdapter* Adapter() {
    auto* ads = Game::Services::AdsManager::Instance();
    return ads ? ads->adapter : nullptr;
}

// A view that the root does not carry is skipped, so a world need not have each kind of module.
template <class V>
void InitView(Platform::GameObject* root) {
    if (V* view = root->GetComponent<V>()) view->Init();
}
}  // namespace

// With four scenes in the build, 0 becomes 1, 7 becomes 3 and 2 stays 2.
int GameLoadLevelState::ClampWorld(int hotel, int sceneCount) {
    if (hotel <= 0) hotel = 1;
    if (hotel >= sceneCount) hotel = sceneCount - 1;
    return hotel;
}

void GameLoadLevelState::Initialize() {
    // Dispose cancels the scope, so a fresh one is needed for work started from here.
    _scope = Platform::Async::CancellationScope();
    if (auto* adapter = Adapter()) adapter->Load();
    if (auto* quests = Game::Progression::DailyQuestController::Instance()) quests->Load();
    if (auto* shop = Game::Shop::ShopIAPController::Instance()) shop->Load();
    Game::Shop::OfferController::Instance()->Load();
    if (auto* rateUs = Game::UI::RateUsManager::Instance()) rateUs->Load();
    Game::Services::AnalyticsTimerService::Instance()->Load();
    if (auto* adapter = Adapter()) adapter->WarmUpBanner();

    // Listeners left on the timer go now, before GamePlayState adds those of the new level.
    _context->Get<Game::Core::Timer>().ClearAllTimerListeners();

    auto model = Game::Domain::GameModel::Load(*_config);
    const int sceneCount = Platform::SceneManager::sceneCountInBuildSettings();
    // The clamped number is written back and saved, so the model and _hotel name the same world
    // even when the stored one was out of range.
    _hotel = ClampWorld(model.Hotel, sceneCount);
    model.Hotel = _hotel;
    model.Save();

    // Subscribed before ChangeScene, so that the load cannot finish unheard. The callback captures
    // this state, which is why the id is kept for Dispose to remove it.
    _sceneLoadedId =
        Platform::SceneManager::AddSceneLoaded([this](Platform::Scene scene, Platform::LoadSceneMode mode) {
            Platform::Async::CancellationToken::Use use(_scope.Token());
            OnSceneLoaded(scene, mode).Forget();
        });

    // Index 0, the boot scene, is left alone. The unloads are started but not waited for.
    for (int i = 1; i < sceneCount; ++i) {
        Platform::Scene loaded = Platform::SceneManager::GetSceneByBuildIndex(i);
        if (loaded.IsValid() && loaded.isLoaded()) (void)Platform::SceneManager::UnloadSceneAsync(loaded);
    }

    Brisko::Analytics::AnalyticsManager::LogEvent("loading_start");
    if (auto* sceneManager = Brisko::BriskoSceneManager::Instance()) {
        sceneManager->SetBasePercent(0.5f);
        sceneManager->ChangeScene(SceneNameOf(_hotel));
    }
    model.AddLoadedWorldList(_hotel);
}

Platform::Async::Task<void> GameLoadLevelState::OnSceneLoaded(Platform::Scene scene,
                                                              Platform::LoadSceneMode) {
    // Only the world this state asked for; another scene finishing meanwhile is not the level.
    if (scene.name() != SceneNameOf(_hotel)) co_return;
    // A copy in the coroutine's own frame: after the wait it can be tested without reaching into a
    // state that may be gone.
    const auto token = _scope.Token();
    _sceneRootObjects.clear();
    Platform::GameObject* placesRoot = nullptr;
    Game::Level::MoorvalePlacesManager* places = nullptr;
    // The first root with a places manager wins, but the roots are all kept, because the LevelView
    // may sit on a different one.
    for (Platform::GameObject* root : scene.GetRootGameObjects()) {
        _sceneRootObjects.emplace_back(root);
        if (!places && (places = root->GetComponent<Game::Level::MoorvalePlacesManager>())) placesRoot = root;
    }
    if (!places) {
        Game::Log::Error("[GameLoadLevelState] " + scene.name() +
                         " has no MoorvalePlacesManager on a root object");
        co_return;
    }
    _context->Install(places);
    // The scene may be unloaded during the wait below. The handle then reads as null, where the
    // bare pointer would dangle.
    Platform::Handle<Platform::GameObject> rootHandle(placesRoot);

    const bool loaded = co_await places->LoadMoorvalePlacesFromJson(_hotel);
    if (token.IsCancellationRequested()) co_return;
    if (!loaded) {
        // Places whose templates were missing are skipped; the rest of the world still plays.
        if (!places->LayoutRead()) {
            Game::Log::Error("[GameLoadLevelState] The layout of world " + std::to_string(_hotel) +
                             " could not be loaded; the level is not started");
            co_return;
        }
        Game::Log::Error("[GameLoadLevelState] The layout of world " + std::to_string(_hotel) +
                         " is incomplete (" + std::to_string(places->MissingTemplates().size()) +
                         " places missing); playing on");
    }
    Platform::GameObject* root = rootHandle.Get();
    if (!root) co_return;
    // The views are initialised after the layout is in and before GamePlayState builds its modules
    // around them.
    InitView<Game::Level::EntityModuleView>(root);
    InitView<Game::Level::RestaurantModuleView>(root);
    InitView<Game::Level::ToiletModuleView>(root);
    InitView<Game::Level::SaunaModuleView>(root);
    InitView<Game::LiveOps::LiveOpsModuleView>(root);
    InitView<Game::Level::FishFootMassageModuleView>(root);
    InitView<Game::Level::UtilityModuleView>(root);
    InitView<Game::Level::ReceptionModuleView>(root);
    InitView<Game::Level::ReceptionParkingModuleView>(root);
    OnChangeSceneComplete();
}

void GameLoadLevelState::OnChangeSceneComplete() {
    Game::Level::LevelView* levelView = nullptr;
    for (auto& h : _sceneRootObjects)
        if (auto* root = h.Get(); root && (levelView = root->GetComponent<Game::Level::LevelView>())) break;
    if (!levelView) {
        Game::Log::Error("[GameLoadLevelState] World " + std::to_string(_hotel) +
                         " has no LevelView on a root object");
        return;
    }
    // GamePlayState has the level view among its injected fields, so it must be in the context
    // before the switch. The switch comes last because it ends this state's scope.
    _context->Install(levelView);
    _gameStateManager->SwitchToState(std::make_unique<GamePlayState>(_hotel));
}

// The subscription goes first, so that no scene event can start another task; the cancel then
// makes a waiting OnSceneLoaded return after its wait. Id 0 stands for no subscription, so a
// second call removes nothing.
void GameLoadLevelState::Dispose() {
    if (_sceneLoadedId) Platform::SceneManager::RemoveSceneLoaded(_sceneLoadedId);
    _sceneLoadedId = 0;
    _scope.Cancel();
}

}  // namespace Game::States
