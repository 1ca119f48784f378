// Start-up to the first playable frame: the boot scene through the three states into play,
// headless, with the connectivity check answered by a loopback service host.
#include <benchmark/benchmark.h>

#include "game/core/config/FirebaseManager.h"
#include "game/startup/GameStartBehaviour.h"
#include "platform/async/TaskScheduler.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/net/Connectivity.h"
#include "platform/net/LocalServiceHost.h"
#include "platform/storage/KeyValueStore.h"

static void BM_BootToFirstPlayableFrame(benchmark::State& state) {
    Platform::Debug::SetMinimumStderrLevel(Platform::LogLevel::Exception);
    Platform::LocalServiceHost host;
    // The route is registered before the host starts, and the address is asked for only
    // afterwards, since Start(0) leaves the choice of port to the system.
    Platform::Connectivity::RegisterCheckRoute(host);
    host.Start(0);
    Platform::Connectivity::SetCheckUrl(Platform::Connectivity::CheckUrlFor(host));
    Platform::Clock::UseVirtual(true);
    int frames = 0;
    for (auto _ : state) {
        // Clearing the last pass's world and reading the build settings are left out of the
        // measured time. The fresh in-memory store gives each pass a first start with no saved
        // preferences.
        state.PauseTiming();
        Platform::Application::ResetForTests();
        Brisko::Analytics::FirebaseManager::Instance().ResetForTests();
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        Platform::SceneManager::LoadBuildSettings();
        state.ResumeTiming();
        Platform::SceneManager::LoadScene("Boot");
        auto* start = Platform::FindObjectOfType<Game::GameStartBehaviour>();
        frames = 0;
        // The state is checked before each step, so frames is the number of steps needed to reach
        // play. The cap ends a boot that never gets there, and the counter then shows 5000.
        while (start && start->CurrentStateName() != "GamePlayState" && frames < 5000) {
            Platform::Application::Step();
            ++frames;
        }
    }
    // Holds the count of the last pass only, not a sum or an average.
    state.counters["frames"] = frames;
    Platform::Async::TaskScheduler::CancelAll();
    Platform::Application::ResetForTests();
    Brisko::Analytics::FirebaseManager::Instance().ResetForTests();
    host.Stop();
    Platform::Debug::SetMinimumStderrLevel(Platform::LogLevel::Info);
}
BENCHMARK(BM_BootToFirstPlayableFrame)->Unit(benchmark::kMillisecond);
