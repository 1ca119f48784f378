#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/account/PlayerGeneralData.h"
#include "game/core/model/GameModel.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/SqliteKeyValueStore.h"

namespace {

using Game::Domain::GameModel;

// A save owner as after its set-up: the typed save records keys; the flush is ours to time.
class BenchOwner : public Game::Account::ISaveOwner {
public:
    BenchOwner() { data.ApplyLoadedModel({}); }
    bool IsLockSave() const override { return false; }
    void SetTriggerSave() override {}
    Game::Account::PlayerGeneralData* GetGeneralData() override { return &data; }
    Game::Account::PlayerGeneralData data;
};

struct Fixture {
    std::filesystem::path dir;
    Game::Config::GameConfig config;
    BenchOwner owner;
    std::vector<std::string> ids;

    explicit Fixture(bool sqlite) {
        if (sqlite) {
            dir = std::filesystem::temp_directory_path() / "moorvale-bench-model";
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
            Platform::PlayerPrefs::SetStore(std::shared_ptr<Platform::KeyValueStore>(
                Platform::SqliteKeyValueStore::Open(dir / "prefs.sqlite")));
        } else {
            Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        }
        Game::Account::PlayerGeneralData::SaveOwner = &owner;
        config.DefaultCash = 150;
        config.DefaultHotel = 1;
        // About the per-key values of a world well into play: 26 places with five values each.
        for (int i = 0; i < 26; ++i) ids.push_back(GameModel::GenerateEntityID(1, Orl::EntityType::Room, i));
    }
    ~Fixture() {
        Game::Account::PlayerGeneralData::SaveOwner = nullptr;
        Platform::PlayerPrefs::SetStore(nullptr);
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }

    void SaveAll(GameModel& m, int round) {
        m.Cash += 1;
        m.Save();
        m.SaveLvl(3);
        m.SaveProgress(round);
        for (const auto& id : ids) {
            m.SavePlaceIsPurchased(id);
            m.SavePlaceLvl(id, round & 7);
            m.SavePlaceCash(id, round);
            m.SavePlaceVisualIndex(id, 1);
            m.SavePlaceIsUsed(id, (round & 1) != 0);
        }
        Platform::PlayerPrefs::Save();
    }
};

// The record alone, through the typed save into the in-memory store.
void BM_ModelRecordSave(benchmark::State& state) {
    Fixture f(false);
    GameModel m = GameModel::Load(f.config);
    for (auto _ : state) {
        m.Cash += 1;
        m.Save();
    }
}
BENCHMARK(BM_ModelRecordSave);

// The record and ~130 per-place values, then one durable flush of the SQLite store.
void BM_ModelWholeSaveSqlite(benchmark::State& state) {
    Fixture f(true);
    GameModel m = GameModel::Load(f.config);
    int round = 0;
    for (auto _ : state) f.SaveAll(m, ++round);
}
BENCHMARK(BM_ModelWholeSaveSqlite)->Unit(benchmark::kMillisecond);

// The same writes into the in-memory store: the cost of the model and typed save themselves.
void BM_ModelWholeSaveMemory(benchmark::State& state) {
    Fixture f(false);
    GameModel m = GameModel::Load(f.config);
    int round = 0;
    for (auto _ : state) f.SaveAll(m, ++round);
}
BENCHMARK(BM_ModelWholeSaveMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
