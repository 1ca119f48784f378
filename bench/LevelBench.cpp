// The level in play: one headless frame of world 1 with every area and room bought (all places
// built and their states ticking), and A* planning across the whole of world 1's walkable grid.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/config/FirebaseManager.h"
#include "game/level/characters/guests/UnitIdleState.h"
#include "game/level/characters/guests/UnitWalkState.h"
#include "game/level/places/modules/ReceptionModule.h"
#include "game/startup/GameStartBehaviour.h"
#include "game/states/GamePlayState.h"
#include "game/states/GameStateManager.h"
#include "platform/async/TaskScheduler.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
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
        // Both desks open, each with its receptionist.
        store->SetInt("LvlHotel1Reception0", 2);
        store->SetInt("IsPurchasedHotel1Cleaner0", 1);
        Platform::PlayerPrefs::SetStore(store);
        Platform::SceneManager::LoadBuildSettings();
        Platform::SceneManager::LoadScene("Boot");
        auto* start = Platform::FindObjectOfType<Game::GameStartBehaviour>();
        for (int i = 0; i < 5000 && start && start->CurrentStateName() != "GamePlayState"; ++i)
            Platform::Application::Step();
        // A few seconds more: the overlay fades and every place has settled into its state.
        for (int i = 0; i < 240; ++i) Platform::Application::Step();
        playing = start && start->CurrentStateName() == "GamePlayState";
        if (playing)
            if (auto* play = dynamic_cast<Game::States::GamePlayState*>(
                    start->Context()->Get<Game::States::GameStateManager>().Current()))
                for (auto& m : play->LevelModules())
                    if (auto* r = dynamic_cast<Game::Level::ReceptionModule*>(m.get())) reception = r;
    }
    Game::Level::ReceptionModule* reception = nullptr;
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

// World 1 at its busiest: both desks checking in, every room taking guests, and as many more
// guests walking the level as it takes to reach the count; an idle walker is sent on again.
void BM_World1FrameWithGuests(benchmark::State& state) {
    World1 world;
    if (!world.playing || !world.reception) {
        state.SkipWithError("world 1 did not reach play with its reception");
        return;
    }
    auto gm = Game::States::GamePlayState::gameManager.lock();
    // The player's part, as a busy player plays it: every dirty room is cleaned at once.
    auto cleanRooms = [&gm] {
        for (auto* room : gm->Rooms)
            if (room && room->IsUsed) {
                for (const auto& item : room->Items()) item->Model().Duration = 0;
                for (const auto& item : room->Items()) item->FireItemFinishedByPlayer();
            }
    };
    // A minute of the loop: the queues, the rooms and the walk out all run.
    for (int i = 0; i < 3600; ++i) {
        Platform::Application::Step();
        if (i % 30 == 0) cleanRooms();
    }
    const int guests = static_cast<int>(state.range(0));
    auto point = [] {
        return Platform::Vector3{Platform::Random::Range(-6.0f, 6.0f), 0,
                                 Platform::Random::Range(-8.0f, 22.0f)};
    };
    std::vector<Game::Level::Unit::UnitController*> walkers;
    while (static_cast<int>(world.reception->Customers().size()) < guests)
        walkers.push_back(world.reception->CreateWanderer(point(), point()));
    int frame = 0;
    for (auto _ : state) {
        Platform::Application::Step();
        if (++frame % 30 != 0) continue;
        cleanRooms();
        for (auto* w : walkers)
            if (w && dynamic_cast<Game::Level::Unit::UnitIdleState*>(w->CurrentState()))
                w->SwitchToState(std::make_unique<Game::Level::Unit::UnitWalkState>(point()));
    }
    state.counters["guests"] = static_cast<double>(world.reception->Customers().size());
    state.counters["checkins"] = world.reception->CheckIns();
}
BENCHMARK(BM_World1FrameWithGuests)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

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

// The same walk from forty start cells in turn, more than the grid remembers: every plan is a
// search of its own, the cost of a guest sent somewhere new.
void BM_World1PathFromManyStarts(benchmark::State& state) {
    World1 world;
    Platform::NavGrid* grid = Platform::NavGrid::Current();
    if (!world.playing || !grid) {
        state.SkipWithError("world 1 has no walkable grid");
        return;
    }
    std::vector<Platform::Vector3> path;
    path.reserve(64);
    const Platform::Vector3 to{-7, 0, 23};
    int i = 0;
    for (auto _ : state) {
        const Platform::Vector3 from{-2.5f + 0.25f * static_cast<float>(i % 20), 0,
                                     -10.0f - 0.5f * static_cast<float>((i / 20) % 2)};
        ++i;
        grid->FindPath(from, to, path);
        benchmark::DoNotOptimize(path.data());
    }
}
BENCHMARK(BM_World1PathFromManyStarts)->Unit(benchmark::kMicrosecond);

}  // namespace
