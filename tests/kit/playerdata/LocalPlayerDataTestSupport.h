/*
 * Isolates a test's storage and lets it wait for asynchronous saves without a running game loop.
 * StoreFixture installs its own file system, credential store and preferences as the shared ones
 * and takes them down again afterwards. Await calls Pump until a task completes, and Pump moves
 * work between the save worker and the main thread. A test that reads a file must first await or
 * pump the save that writes it.
 */
#pragma once
// A fresh save folder, credential file and key-value store per test, and a way to run the
// store's tasks to their end (the save-file worker reports on the main thread).
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "kit/core/seams/Seam.h"
#include "kit/playerdata/LocalPlayerData.h"
#include "kit/playerdata/QuestCenter.h"
#include "kit/playerdata/SyncManchine.h"
#include "kit/utils/DateUtils.h"
#include "platform/async/Task.h"
#include "platform/engine/MainThread.h"
#include "platform/storage/CredentialStore.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/SaveFileSystem.h"

namespace StoreTest {

inline std::filesystem::path FreshDir(const std::string& tag) {
    static std::atomic<int> counter{0};
    // The process id keeps test programs running side by side apart, and the counter does the same
    // for fixtures within one process. Process ids get reused, so a folder left by an earlier run
    // is deleted first.
    auto dir = std::filesystem::temp_directory_path() /
               ("moorvale-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A missing file reads as an empty string, not as an error. Binary mode keeps the bytes unchanged
// for exact comparisons.
inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Lets the save-file worker finish and hands its reports to the waiting tasks.
inline void Pump() {
    // One round may not be enough: a report drained on the main thread can resume a task that
    // starts another save, which needs its own flush and drain.
    for (int i = 0; i < 4; ++i) {
        Platform::SaveFileSystem::Shared().Flush();
        Platform::MainThread::Drain();
    }
}

template <class T>
decltype(auto) Await(Platform::Async::Task<T>& task) {
    // Bounds the wait to 200 pumps, which is 800 flush and drain rounds.
    for (int i = 0; i < 200 && !task.IsCompleted(); ++i) Pump();
    return task.Result();
}
template <class T>
decltype(auto) Await(Platform::Async::Task<T>&& task) {
    // A named parameter is an lvalue, so this calls the overload above and does not recurse.
    return Await(task);
}

class StoreFixture {
public:
    // The credential store is built first because the file system takes it. Reset runs last, with
    // the new storage already installed.
    StoreFixture() : dir(FreshDir("store")) {
        credentials = std::make_shared<Platform::CredentialStore>(dir / "credentials" / "credentials.json");
        fs = std::make_shared<Platform::SaveFileSystem>(dir / "saves", credentials);
        Platform::SaveFileSystem::SetShared(fs);
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        Reset();
    }
    // Pending writes are finished while the folder and the shared file system still exist. The
    // folder goes last, and the error code overload keeps a failed removal from throwing out of
    // the destructor.
    ~StoreFixture() {
        Pump();
        Reset();
        Platform::SaveFileSystem::SetShared(nullptr);
        fs.reset();
        Platform::PlayerPrefs::SetStore(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    static void Reset() {
        Brisko::LocalPlayerData::SyncManchine::ResetForTests();
        Brisko::LocalPlayerData::QuestCenter::ResetForTests();
        Brisko::LocalPlayerData::LocalPlayerData::ResetForTests();
        Dask::Core::Seams::ResetAll();
    }
    std::filesystem::path File(const std::string& key) const { return fs->FileFor(key); }
    nlohmann::json Stored(const std::string& key) const { return fs->LoadNow(key).value; }

    std::filesystem::path dir;
    std::shared_ptr<Platform::CredentialStore> credentials;
    std::shared_ptr<Platform::SaveFileSystem> fs;
};

}  // namespace StoreTest
