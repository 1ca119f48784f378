#pragma once
// The long replay in segments: each segment starts from the save the previous one left (its
// device store as JSON and its save files) and ends on a recorded model checksum, so segments run
// side by side and a change to the rules names the segment it broke. The recorder
// (ToWorld2ScriptRecorder.cpp, driven by scripts/record_replays) writes them; the replay test
// (ToWorld2SegmentTest.cpp) plays them back.
//
//   content/Replays/ToWorld2/segments.json   seed, and per segment its frames and what it ends on
//   content/Replays/ToWorld2/NN.txt          segment NN's input script, timed from its own start
//   content/Replays/ToWorld2/after-NN/       the save segment NN leaves: prefs.json, saves/*.json
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/hud/RateUsManager.h"
#include "game/progression/worldmap/UIWorldMapPopup.h"
#include "game/states/GamePlayState.h"
#include "kit/playerdata/SyncManchine.h"
#include "kit/ui/UIManager.h"
#include "kit/utils/DateUtils.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Paths.h"
#include "platform/storage/SqliteKeyValueStore.h"
#include "server/backend/BackendServer.h"
#include "server/backend/BackendServices.h"
#include "server/backend/EmbeddedBackend.h"
#include "tests/game/SeamFakes.h"
#include "tests/kit/utils/ScriptedClock.h"

namespace PlayTest::Segments {

namespace fs = std::filesystem;

inline fs::path Root() {
    return MOORVALE_SOURCE_DIR "/content/Replays/ToWorld2";
}
inline fs::path ManifestPath() {
    return Root() / "segments.json";
}
inline std::string Name(int index) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", index);
    return text;
}
inline fs::path Script(const std::string& name) {
    return Root() / (name + ".txt");
}
inline fs::path SaveAfter(const std::string& name) {
    return Root() / ("after-" + name);
}

// The manifest, or an empty one (no segments) when none is recorded.
inline nlohmann::json LoadManifest() {
    std::ifstream in(ManifestPath());
    if (!in) return {{"seed", 1}, {"segments", nlohmann::json::array()}};
    return nlohmann::json::parse(in);
}
inline void SaveManifest(const nlohmann::json& manifest) {
    std::ofstream out(ManifestPath(), std::ios::trunc);
    out << manifest.dump(1) << "\n";
}
inline std::vector<std::string> SegmentNames() {
    std::vector<std::string> out;
    const auto manifest = LoadManifest();
    for (const auto& s : manifest["segments"]) out.push_back(s["name"]);
    return out;
}

// The device store of a data folder as JSON, one typed value per key (floats keep a fraction
// part in the text, so they read back as floats).
inline nlohmann::json DumpPrefs(const fs::path& dataDir) {
    nlohmann::json out = nlohmann::json::object();
    sqlite3* db = nullptr;
    const fs::path file = dataDir / "prefs.sqlite";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file << ": " << (db ? sqlite3_errmsg(db) : "");
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* q = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs ORDER BY key;", -1, &q, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    while (q && sqlite3_step(q) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        switch (sqlite3_column_int(q, 1)) {
            case 0:
                out[key] = sqlite3_column_int64(q, 2);
                break;
            case 1:
                out[key] = static_cast<double>(static_cast<float>(sqlite3_column_double(q, 2)));
                break;
            default: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q, 2));
                out[key] = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(q, 2)));
            }
        }
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
    return out;
}

// Fills a fresh data folder from a save: the device store through the store's own writer, the
// save files as they are.
inline void RestoreSave(const fs::path& save, const fs::path& dataDir) {
    std::ifstream in(save / "prefs.json");
    ASSERT_TRUE(in) << save << " has no prefs.json";
    const auto prefs = nlohmann::json::parse(in);
    {
        auto store = Platform::SqliteKeyValueStore::Open(dataDir / "prefs.sqlite");
        ASSERT_NE(store, nullptr);
        for (const auto& [key, value] : prefs.items()) {
            if (value.is_number_integer())
                store->SetInt(key, value.get<int>());
            else if (value.is_number_float())
                store->SetFloat(key, value.get<float>());
            else
                store->SetString(key, value.get<std::string>());
        }
        ASSERT_TRUE(store->TrySave());
    }
    if (fs::exists(save / "saves")) {
        fs::create_directories(dataDir / "saves");
        fs::copy(save / "saves", dataDir / "saves", fs::copy_options::overwrite_existing);
    }
}

// The recordings were made before daily attendance, whose popup opens by itself whenever a day can
// be claimed and would take the recorded taps. A segment therefore starts with the day of the
// recording already taken: the next turn-over is a day and two hours after its start, longer than
// the whole run, so the popup stays shut from the first segment to the last.
inline void TakeTodaysAttendance(const fs::path& dataDir, int64_t nowSeconds) {
    auto store = Platform::SqliteKeyValueStore::Open(dataDir / "prefs.sqlite");
    ASSERT_NE(store, nullptr);
    store->SetString("DateLastRefreshDailyAttendance", std::to_string(nowSeconds));
    store->SetString("DailyAttendanceRewardClaimed", "True");
    ASSERT_TRUE(store->TrySave());
}

// Writes a data folder's store and save files as a committed save.
inline void KeepSave(const fs::path& dataDir, const fs::path& save) {
    fs::remove_all(save);
    fs::create_directories(save);
    std::ofstream(save / "prefs.json") << DumpPrefs(dataDir).dump(1) << "\n";
    if (fs::exists(dataDir / "saves")) {
        fs::create_directories(save / "saves");
        for (const auto& e : fs::directory_iterator(dataDir / "saves"))
            if (e.is_regular_file() && e.path().extension() == ".json")
                fs::copy_file(e.path(), save / "saves" / e.path().filename());
    }
}

// The calendar the game, its player data and the embedded backend read: a fixed date plus the
// run's virtual time, so that a segment replayed on another day sees the day it was recorded on.
// `offsetSeconds` is where the segment starts in the whole run.
class PinnedCalendar {
public:
    static constexpr int64_t kStartMs = 1'704'067'200'000;  // 2024-01-01 00:00 UTC

    explicit PinnedCalendar(double offsetSeconds) {
        _offsetMs = static_cast<int64_t>(offsetSeconds * 1000);
        // Overrides, not wiring: the boot wires the real clocks after this.
        Game::Domain::GameModel::Clock.Override(SeamFakes::Clock([] { return NowMs() / 1000; }));
        Dask::Utils::DateUtils::Clock.Override(TestDoubles::ClockAt([] { return NowMs(); }));
        Brisko::LocalPlayerData::SyncManchine::Clock.Override(TestDoubles::ClockAt([] { return NowMs(); }));
    }
    ~PinnedCalendar() {
        Game::Domain::GameModel::Clock.Reset();
        Dask::Utils::DateUtils::Clock.Reset();
        Brisko::LocalPlayerData::SyncManchine::Clock.Reset();
    }
    PinnedCalendar(const PinnedCalendar&) = delete;
    PinnedCalendar& operator=(const PinnedCalendar&) = delete;

    // After the app started: the backend it started.
    void PinBackend() {
        if (auto* backend = Server::Backend::BackendServices::Backend())
            if (auto server = backend->SharedServer()) server->SetClock([] { return NowMs(); });
    }

    static int64_t NowMs() {
        return kStartMs + _offsetMs + static_cast<int64_t>(Platform::Clock::NowSeconds() * 1000);
    }

private:
    static inline int64_t _offsetMs = 0;
};

// What a segment leaves to look at besides its checksum, so that a mismatch says where it went
// another way.
inline nlohmann::json Landmarks(const Game::GameManager& gm) {
    int bought = 0;
    for (auto* e : gm.Entities)
        if (e && e->Model.IsPurchased) ++bought;
    return {{"world", gm.Model->Hotel},
            {"level", gm.Model->LoadLvl()},
            {"progress", gm.Model->LoadProgress()},
            {"cash", gm.Model->MoorvaleCash()},
            {"bought", bought}};
}

// Every bought place of the level, with its level.
inline std::map<std::string, int> Bought(const Game::GameManager& gm) {
    std::map<std::string, int> out;
    for (auto* e : gm.Entities)
        if (e && e->Model.IsPurchased) out[e->Model.ID] = e->Model.Lvl;
    return out;
}

inline Game::Progression::UIWorldMapPopup* Map() {
    return dynamic_cast<Game::Progression::UIWorldMapPopup*>(
        Dask::UI::UIManager::GetVisiblePopup("WorldMapPopup"));
}

}  // namespace PlayTest::Segments
