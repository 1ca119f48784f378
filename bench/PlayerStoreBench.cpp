// A save of the whole player store as the save owner's file tick and the pause handler run it:
// the typed save (n keys), currencies and statistics, through the store's asynchronous path.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "game/account/PlayerGeneralData.h"
#include "kit/playerdata/LocalPlayerData.h"
#include "kit/playerdata/PlayerCurrencies.h"
#include "kit/playerdata/PlayerStatistics.h"
#include "platform/engine/MainThread.h"
#include "platform/storage/CredentialStore.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/SaveFileSystem.h"

namespace {

// Drives an asynchronous task to its end from the main thread. Each turn pushes the file work
// through and then runs what was queued for this thread; both repeat because a continuation may
// start more file work. The task must depend on nothing else, or the loop would not end.
template <class T>
void Finish(Platform::Async::Task<T>& task) {
    while (!task.IsCompleted()) {
        Platform::SaveFileSystem::Shared().Flush();
        Platform::MainThread::Drain();
    }
    task.Result();
}

void BM_SaveWholePlayerStore(benchmark::State& state) {
    using namespace Brisko::LocalPlayerData;
    const auto dir = std::filesystem::temp_directory_path() / "moorvale-bench-playerstore";
    std::filesystem::remove_all(dir);
    // The shared file system is set before Init and Load, because the loads go through it and
    // Finish flushes that same shared instance.
    auto fs = std::make_shared<Platform::SaveFileSystem>(
        dir / "saves", std::make_shared<Platform::CredentialStore>(dir / "credentials.json"));
    Platform::SaveFileSystem::SetShared(fs);
    Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
    {
        auto init = LocalPlayerData::Init({});
        Finish(init);
        Game::Account::PlayerGeneralData general;
        // An empty callback, so the SetInt calls below cannot start a save through it; the saves
        // measured are the ones the loop asks for.
        general.StartSave = [] {};
        auto load = general.Load();
        Finish(load);
        for (int i = 0; i < state.range(0); ++i)
            general.SetInt("IsPurchasedHotel1Room" + std::to_string(i), i);
        // Twenty of each whatever the argument, so the gap between 130 and 1000 comes from the
        // typed save's keys.
        for (int i = 0; i < 20; ++i) {
            LocalPlayerData::Currencies()->GetModel().Currencies["C" + std::to_string(i)] = i;
            LocalPlayerData::Statistics()->GetModel().Statistics["S" + std::to_string(i)] = i;
        }
        for (auto _ : state) {
            // All three saves are started before any is waited for, so their work can overlap.
            // Finishing the first also moves the other two along, since the flush and the drain
            // are shared.
            auto a = general.HandleSaveFile();
            auto b = LocalPlayerData::Currencies()->Save();
            auto c = LocalPlayerData::Statistics()->Save();
            Finish(a);
            Finish(b);
            Finish(c);
        }
    }
    // Runs after the inner block has destroyed the general data, so that object does not outlive
    // the stores it saves to.
    Platform::SaveFileSystem::SetShared(nullptr);
    Platform::PlayerPrefs::SetStore(nullptr);
    LocalPlayerData::ResetForTests();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveWholePlayerStore)->Arg(130)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
