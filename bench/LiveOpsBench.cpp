// The live event's bugs: one level frame (the engine's step, the level clock with its per-frame,
// spray and one-second ticks) with twenty bugs flying over their patches and the player spraying
// one of them. And the event's popup opened on its leaderboard of 100 players: the rows in sight
// set up (name, points, badge, prize) and one frame drawn.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/PopupBenchSupport.h"
#include "game/core/config/ConfigManager.h"
#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/core/util/OrlUtil.h"
#include "game/level/places/areas/AreaController.h"
#include "game/liveops/BugController.h"
#include "game/liveops/ConfigLiveOpsAssets.h"
#include "game/liveops/LiveOpsManager.h"
#include "game/liveops/LiveOpsModule.h"
#include "game/liveops/LiveOpsModuleView.h"
#include "game/liveops/UILiveOpsRewards.h"
#include "kit/core/injection/Context.h"
#include "kit/core/timer/Timer.h"
#include "kit/ui/UIManager.h"
#include "kit/ui/UIPopupManager.h"
#include "kit/utils/ManualSingletonMono.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Template.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/text/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

// Answers OrlUtil::Level with the benchmark's own GameManager, so event code that looks up the
// current level finds one without a real level being loaded. The pointer is borrowed: the override
// has to be reset before that manager is destroyed.
class LevelInPlay final : public Orl::ILevelInPlay {
public:
    explicit LevelInPlay(Game::GameManager* gm) : _gm(gm) {}
    Game::GameManager* CurrentGameManager() const override { return _gm; }
    std::string_view ImplementationName() const override { return "BenchLevel"; }

private:
    Game::GameManager* _gm;
};

// Plays the player for the GameManager. Only the position carries information; the buff times read
// as zero and the setters do nothing, so no buff affects the frame.
struct Sprayer : Game::Level::IPlayerBuffs {
    Platform::Vector3 at{};
    Platform::Vector3 GetPlayerPosition() const override { return at; }
    int GetRemainBuffTime() const override { return 0; }
    void SetRemainBuffTime(int) override {}
    int GetRemainBuffCarryTime() const override { return 0; }
    void GetBuffedSpeedUnicornOnly() override {}
};

// Builds just enough of a level by hand for the event module to run: a store, a GameManager with
// one bought area, a timer on a hand-driven clock, and an injection context. No scene is loaded,
// so the timing holds the engine step and the timer's ticks and little else.
void BM_LevelFrameTwentyBugsFlying(benchmark::State& state) {
    // Raised so that writing log lines to stderr does not count towards the frame time; the last
    // line of the function puts it back to Info.
    Platform::Debug::SetMinimumStderrLevel(Platform::LogLevel::Exception);
    Platform::Clock::UseVirtual(true);
    Platform::Application::ResetForTests();
    Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
    // The store and its model record are in place before the GameManager is built, so its model
    // has them to start from.
    Platform::PlayerPrefs::SetString("model", "{\"Cash\":100,\"Hotel\":1}");
    Game::Config::GameConfig config;
    auto gm = std::make_unique<Game::GameManager>(config);
    // A large stock, so that a long run does not leave the player without poison.
    gm->Model->SavePoisonCount(1'000'000);
    Sprayer player;
    gm->Player.SetBuffs(&player);
    Game::Level::AreaController area;
    area.Number = 1;
    area.Model.IsPurchased = true;
    gm->Areas = {&area};
    Orl::OrlUtil::Level.Override(std::make_shared<LevelInPlay>(gm.get()));
    // The timer reads this variable by reference, so time moves only when the loop adds to it.
    // Sixty iterations make about one second, which is how often the one-second tick comes due.
    double now = 0;
    Game::Core::Timer timer{[&now] { return now; }};
    Injection::Context context;
    context.Install(gm.get(), &timer, &config);
    // The context is installed in itself as well, for classes that ask to have the Context
    // injected.
    context.InstallByType<Injection::Context>(&context);

    auto* managerObject = Platform::GameObject::Create("LiveOps");
    auto* manager = managerObject->AddComponent<Game::LiveOps::LiveOpsManager>();
    manager->UpdateLiveOps(true, *Game::LiveOps::KnownLiveOpsAssets(Game::LiveOps::LiveOpsMascot::Xmas));
    auto* level = Platform::GameObject::Create("Level");
    auto* view = level->AddComponent<Game::LiveOps::LiveOpsModuleView>();
    auto t = Platform::Template::Load("Prefab/Moorvale1/Bug1");
    if (!t) {
        state.SkipWithError("no bug template");
        return;
    }
    // Lays the bugs out in four rows of five, 4 units apart in x and 5 in z: bug 7 lands at x = 8,
    // z = 5. They are children of the level object and exist before the view's Init runs.
    for (int i = 0; i < 20; ++i) {
        auto* bug = Platform::Object::Instantiate(*t, level->transform());
        bug->transform()->SetPosition(
            {static_cast<float>(i % 5) * 4.0f, 0, static_cast<float>(i / 5) * 5.0f});
    }
    view->Init();
    // The order matters: the module is built over an initialised view, then receives its
    // dependencies, and only then runs Initialize, which may use them.
    Game::LiveOps::LiveOpsModule module(view);
    Injection::Injector(context).Inject(&module);
    module.Initialize();
    // Puts the player on the last bug's position so that the spraying has a target. It is read
    // once; the player does not follow afterwards. With no bugs it falls back to the origin.
    player.at = module.Bugs().empty() ? Platform::Vector3{} : module.Bugs().back()->BugPosition();

    for (auto _ : state) {
        // The clock moves before the timer's two updates, so each iteration gives them a fresh
        // 1/60 s step.
        now += 1.0 / 60;
        Platform::Application::Step();
        timer.Update();
        timer.LateUpdate();
    }
    state.counters["bugs"] = static_cast<double>(module.Bugs().size());
    state.counters["points"] = manager->CleanPoint();

    // The module is disposed while its view, timer and context still exist; the scene objects
    // follow, then the singletons and the level override. The override goes before the function
    // returns and frees the GameManager it points to.
    module.Dispose();
    Platform::Object::DestroyImmediate(level);
    Platform::Object::DestroyImmediate(managerObject);
    Dask::Utils::ManualSingletons::ResetAllForTests();
    Orl::OrlUtil::Level.Reset();
    Platform::PlayerPrefs::SetStore(nullptr);
    Platform::Application::ResetForTests();
    Platform::Debug::SetMinimumStderrLevel(Platform::LogLevel::Info);
}
BENCHMARK(BM_LevelFrameTwentyBugsFlying);

// Each iteration covers a full cycle: show, fill the leaderboard, draw a frame, hide, and one more
// frame. The hide and its frame are therefore part of the reported time, and every opening starts
// from a closed popup.
void BM_LeaderboardPopupOpenHundredRows(benchmark::State& state) {
    Platform::Debug::SetMinimumStderrLevel(Platform::LogLevel::Exception);
    Platform::Application::ResetForTests();
    Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
    Dask::UI::UIManager::ResetForTests();
    Platform::Localization::LoadFromContent();
    Orl::Config::ConfigManager::Init();
    auto* popupManager = PopupBench::MakePopupLayer();
    auto* managerObject = Platform::GameObject::Create("LiveOps");
    auto* manager = managerObject->AddComponent<Game::LiveOps::LiveOpsManager>();
    manager->UpdateLiveOps(true, *Game::LiveOps::KnownLiveOpsAssets(Game::LiveOps::LiveOpsMascot::Xmas));
    // The entries are made in order, with the last value falling from 500 to 401.
    std::vector<Platform::Backend::LeaderboardEntry> board;
    for (int i = 0; i < 100; ++i)
        board.push_back({"player-" + std::to_string(i), "Player_" + std::to_string(i), i, 500 - i});
    // Makes a new Param for each showing, so nothing a popup writes into one carries over to the
    // next opening.
    auto param = [] { return std::make_shared<Game::LiveOps::UILiveOpsRewards::Param>(); };
    PopupBench::WarmUp("LiveOpsPopup", param());
    int rows = 0;
    for (auto _ : state) {
        Dask::UI::UIManager::ShowPopup("LiveOpsPopup", param());
        auto* popup = dynamic_cast<Game::LiveOps::UILiveOpsRewards*>(popupManager->GetPopup("LiveOpsPopup"));
        if (!popup) {
            // Leaves the loop rather than the function, so the teardown below still runs.
            state.SkipWithError("the event popup did not open");
            break;
        }
        popup->ShowLeaderboard(board);
        Platform::Application::Step();
        // Counted after the frame and before the hide, while the rows are still up. The counter
        // shows how many of the 100 entries actually got a row.
        rows = static_cast<int>(popup->ShownLeaderboardRows().size());
        Dask::UI::UIManager::HidePopup("LiveOpsPopup", true);
        Platform::Application::Step();
    }
    state.counters["rowsInSight"] = rows;
    Platform::Object::DestroyImmediate(managerObject);
    Dask::UI::UIManager::ResetForTests();
    Dask::Utils::ManualSingletons::ResetAllForTests();
    Orl::Config::ConfigManager::Clear();
    Platform::PlayerPrefs::SetStore(nullptr);
    Platform::Application::ResetForTests();
    Platform::Debug::SetMinimumStderrLevel(Platform::LogLevel::Info);
}
BENCHMARK(BM_LeaderboardPopupOpenHundredRows)->Unit(benchmark::kMicrosecond);

}  // namespace
