// The level in play: one headless frame of world 1 with every area and room bought (all places
// built and their states ticking), and A* planning across the whole of world 1's walkable grid.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/config/FirebaseManager.h"
#include "game/startup/GameStartBehaviour.h"
#include "platform/async/TaskScheduler.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/navigation/NavGrid.h"
#include "platform/net/Connectivity.h"
#include "platform/net/LocalServiceHost.h"
#include "platform/storage/KeyValueStore.h"

namespace {

struct World1 {
    Platform::LocalServiceHost host;
    bool playing = false;

    World1() {
        Platform::Debug::SetMinimumStderrLevel(Platform::LogLevel::Exception);
        Platform::Connectivity::RegisterCheckRoute(host);
        host.Start(0);
        Platform::Connectivity::SetCheckUrl(Platform::Connectivity::CheckUrlFor(host));
        Platform::Clock::UseVirtual(true);
        Platform::Application::ResetForTests();
        Brisko::Analytics::FirebaseManager::Instance().ResetForTests();
        auto store = std::make_shared<Platform::MemoryKeyValueStore>();
        // Every place of world 1 bought, at the world's top level.
        for (int a = 1; a <= 4; ++a) store->SetInt("IsPurchasedHotel1Area" + std::to_string(a), 1);
        for (int r = 0; r < 8; ++r) store->SetInt("IsPurchasedHotel1Room" + std::to_string(r), 1);
        store->SetInt("HotelLvl1", 5);
        store->SetInt("HotelProgress1", 40);
        store->SetString("model", "{\"Cash\":5000,\"Hotel\":1}");
        Platform::PlayerPrefs::SetStore(store);
        Platform::SceneManager::LoadBuildSettings();
        Platform::SceneManager::LoadScene("Boot");
        auto* start = Platform::FindObjectOfType<Game::GameStartBehaviour>();
        for (int i = 0; i < 5000 && start && start->CurrentStateName() != "GamePlayState"; ++i)
            Platform::Application::Step();
        // A few seconds more: the overlay fades and every place has settled into its state.
        for (int i = 0; i < 240; ++i) Platform::Application::Step();
        playing = start && start->CurrentStateName() == "GamePlayState";
    }
    ~World1() {
        Platform::Async::TaskScheduler::CancelAll();
        Platform::Application::ResetForTests();
        Brisko::Analytics::FirebaseManager::Instance().ResetForTests();
        host.Stop();
        Platform::Debug::SetMinimumStderrLevel(Platform::LogLevel::Info);
    }
};

void BM_World1FrameAllPlacesBuilt(benchmark::State& state) {
    World1 world;
    if (!world.playing) {
        state.SkipWithError("world 1 did not reach play");
        return;
    }
    for (auto _ : state) Platform::Application::Step();
}
BENCHMARK(BM_World1FrameAllPlacesBuilt)->Unit(benchmark::kMicrosecond);

void BM_World1PathAcrossTheLayout(benchmark::State& state) {
    World1 world;
    Platform::NavGrid* grid = Platform::NavGrid::Current();
    if (!world.playing || !grid) {
        state.SkipWithError("world 1 has no walkable grid");
        return;
    }
    std::vector<Platform::Vector3> path;
    path.reserve(64);
    // From the entrance to the far corner of area 4, around the rooms and the reception.
    const Platform::Vector3 from{0, 0, -10}, to{-7, 0, 23};
    size_t waypoints = 0;
    for (auto _ : state) {
        grid->FindPath(from, to, path);
        waypoints = path.size();
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["waypoints"] = static_cast<double>(waypoints);
    state.counters["cells"] = grid->width() * grid->height();
}
BENCHMARK(BM_World1PathAcrossTheLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
