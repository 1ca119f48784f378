#pragma once
// The save-file system: JSON records stored by key, one file per key ("<key>.json") in the saves
// folder. Exists, load, save and clear-all run on one worker thread and report back on the main
// thread (MainThread::Post). Every write is atomic (AtomicFile), writes are done one at a time,
// and a save of a key whose previous save has not started yet replaces that save's value
// instead of writing twice. A file that cannot be parsed is reported as corrupt, never thrown.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>

namespace Platform {

class CredentialStore;

enum class SaveLoadStatus { Ok = 0, Missing = 1, Corrupt = 2, IoError = 3 };

struct SaveLoadResult {
    SaveLoadStatus status = SaveLoadStatus::Missing;
    nlohmann::json value;  // null unless status is Ok
    std::string error;     // why the load failed (names the key, never the content)
    bool Ok() const { return status == SaveLoadStatus::Ok; }
};

class SaveFileSystem {
public:
    // Default folder: <data dir>/saves
    static std::filesystem::path DefaultDir();
    explicit SaveFileSystem(std::filesystem::path dir = DefaultDir(),
                            std::shared_ptr<CredentialStore> credentials = {});
    // Finishes every queued operation first: a save started at quit still reaches the disk.
    ~SaveFileSystem();
    SaveFileSystem(const SaveFileSystem&) = delete;
    SaveFileSystem& operator=(const SaveFileSystem&) = delete;

    // The instance the game uses; created on first use under the data dir.
    static SaveFileSystem& Shared();
    static void SetShared(std::shared_ptr<SaveFileSystem> fs);

    // Asynchronous; callbacks run on the main thread, in the order the operations were queued.
    void Exists(const std::string& key, std::function<void(bool)> done);
    void Load(const std::string& key, std::function<void(SaveLoadResult)> done);
    void Save(const std::string& key, nlohmann::json value, std::function<void(bool ok)> done = {});
    // Removes every save file and the protected credentials.
    void ClearAll(std::function<void(bool ok)> done = {});

    // Synchronous forms on the calling thread (tests, tools and the benchmark). They do not wait
    // for queued work.
    bool ExistsNow(const std::string& key) const;
    SaveLoadResult LoadNow(const std::string& key) const;
    // How many unreadable copies of one file are kept; the oldest makes room for a new one.
    static constexpr int kMaxAsideCopies = 99;
    // Copies an unreadable save's bytes to "<file>.unreadable" (or ".unreadable.N"); the copy's
    // path, empty when it could not be written. A save of a key whose unreadable file could not be
    // copied aside is refused until the copy succeeds.
    static std::filesystem::path KeepAside(const std::filesystem::path& file, const std::string& bytes);
    // The same for the stored file of a key that parsed but has the wrong shape for its reader.
    std::filesystem::path KeepAsideNow(const std::string& key) const;
    bool SaveNow(const std::string& key, const nlohmann::json& value);
    bool ClearAllNow();

    // Blocks until every queued operation has run (its callback posted, not yet run).
    void Flush();
    // Queued operations wait while suspended (tests line up saves with it).
    void Suspend();
    void Resume();

    // Files written so far by this instance.
    long WriteCount() const;
    const std::filesystem::path& Dir() const { return _dir; }
    std::shared_ptr<CredentialStore> Credentials() const { return _credentials; }
    // The file of a key: unsafe characters are percent-encoded, so a key never leaves the folder.
    std::filesystem::path FileFor(const std::string& key) const;

private:
    struct Op {
        enum Kind { Exists, Load, Save, Clear } kind;
        std::string key;
        nlohmann::json value;
        std::vector<std::function<void(bool)>> boolDone;
        std::function<void(SaveLoadResult)> loadDone;
    };
    void Enqueue(Op op);
    void Run();

    std::filesystem::path _dir;
    std::shared_ptr<CredentialStore> _credentials;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Op> _queue;
    bool _busy = false;
    bool _suspended = false;
    bool _stopping = false;
    long _writes = 0;
    // Keys whose unreadable file is not kept aside yet (loads and set-asides are const).
    mutable std::set<std::string> _notKeptAside;
    std::thread _worker;
};

}  // namespace Platform
