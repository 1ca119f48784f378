/*
 * Runs save operations in order on a single worker: the asynchronous calls build an Op, Enqueue
 * puts it on _queue under _mutex and wakes the worker, and Run takes one at a time, calls the
 * matching Now method with the lock released and posts the outcome to the main thread. _mutex
 * guards the queue, the state flags, the write count and _notKeptAside, but not the files
 * themselves. That set links loading to saving: LoadNow marks a key whose damaged bytes could not
 * be copied aside, and SaveNow tries the copy again before it writes that key.
 */
#include "platform/storage/SaveFileSystem.h"

#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Paths.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/CredentialStore.h"
#include "platform/text/BoundedJson.h"

namespace Platform {

namespace {

// FileFor appends this and ClearAllNow selects files by it, so both must keep using the same
// ending.
constexpr const char* kExtension = ".json";

bool SafeKeyChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

// Each unsafe byte becomes '%' and two hex digits, so "a/b" gives "a%2Fb" and ".." gives "%2E.".
// '%' is itself unsafe and turns into "%25", which keeps two different keys from encoding to the
// same name.
std::string EncodeKey(const std::string& key) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < key.size(); ++i) {
        auto c = static_cast<unsigned char>(key[i]);
        // A leading dot would make "." / ".." or a hidden file.
        if (SafeKeyChar(c) && !(i == 0 && c == '.')) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::shared_ptr<SaveFileSystem>& SharedSlot() {
    static std::shared_ptr<SaveFileSystem> fs;
    return fs;
}

}  // namespace

std::filesystem::path SaveFileSystem::DefaultDir() {
    return Paths::DataDir() / "saves";
}

SaveFileSystem::SaveFileSystem(std::filesystem::path dir, std::shared_ptr<CredentialStore> credentials)
    : _dir(std::move(dir)), _credentials(std::move(credentials)) {
    // Started in the body, once every member is initialised, because Run uses the mutex, the queue
    // and the flags at once.
    _worker = std::thread([this] { Run(); });
}

// Run returns only when _stopping is set and the queue is empty, so the join waits for all queued
// work. The posted callbacks hold copies of their results and not this object, so they may run
// after it is gone.
SaveFileSystem::~SaveFileSystem() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _suspended = false;
    }
    _wake.notify_all();
    if (_worker.joinable()) _worker.join();
}

SaveFileSystem& SaveFileSystem::Shared() {
    auto& slot = SharedSlot();
    if (!slot) slot = std::make_shared<SaveFileSystem>(DefaultDir(), std::make_shared<CredentialStore>());
    return *slot;
}

// Replacing the last reference to the previous instance runs its destructor here, which blocks
// until its queue is drained. After a null, the next Shared() builds the default instance.
void SaveFileSystem::SetShared(std::shared_ptr<SaveFileSystem> fs) {
    SharedSlot() = std::move(fs);
}

std::filesystem::path SaveFileSystem::FileFor(const std::string& key) const {
    return _dir / (EncodeKey(key) + kExtension);
}

bool SaveFileSystem::ExistsNow(const std::string& key) const {
    std::error_code ec;
    return !key.empty() && std::filesystem::is_regular_file(FileFor(key), ec);
}

std::filesystem::path SaveFileSystem::KeepAside(const std::filesystem::path& file, const std::string& bytes) {
    // The first free backup name, or the one that already holds these very bytes. When every
    // name is taken the oldest copy makes room: the newest damage is the one a player asks about.
    std::filesystem::path target, oldest;
    std::filesystem::file_time_type oldestTime = std::filesystem::file_time_type::max();
    // For "a.json" the names tried are "a.json.unreadable", then "a.json.unreadable.2" and so on
    // up to kMaxAsideCopies.
    for (int n = 1; n <= kMaxAsideCopies; ++n) {
        auto aside = file;
        aside += n == 1 ? std::string(".unreadable") : ".unreadable." + std::to_string(n);
        std::error_code ec;
        // symlink_status looks at the name itself, so a dangling link counts as taken and is not
        // mistaken for a free name.
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) {
            target = aside;
            break;
        }
        auto held = AtomicFile::Read(aside);
        // Loading the same damaged file again ends here, so repeated loads do not fill the names
        // with identical copies.
        if (held && *held == bytes) return aside;
        const auto when = std::filesystem::last_write_time(aside, ec);
        // A copy whose time cannot be read is no candidate for replacement. If that holds for all
        // of them, oldest stays empty and the function gives up below.
        if (!ec && when < oldestTime) {
            oldestTime = when;
            oldest = aside;
        }
    }
    if (target.empty()) {
        if (oldest.empty()) return {};
        target = oldest;
        Debug::LogError("[SaveFileSystem] " + std::to_string(kMaxAsideCopies) +
                        " unreadable copies are kept already; the oldest, " + oldest.filename().string() +
                        ", makes room for the newest");
    }
    // The copy replaces the dropped one atomically: until it is complete the old one is there.
    std::string error;
    if (AtomicFile::Write(target, bytes, &error, 0600)) return target;
    Debug::LogError("[SaveFileSystem] cannot keep the unreadable save aside: " + error);
    return {};
}

// A missing or unreadable file returns early and leaves the key's mark in _notKeptAside as it was.
// The lock is taken only after the file work, and the caller must not hold _mutex, since it is not
// recursive.
std::filesystem::path SaveFileSystem::KeepAsideNow(const std::string& key) const {
    if (key.empty()) return {};
    auto text = AtomicFile::Read(FileFor(key));
    if (!text) return {};
    auto aside = KeepAside(FileFor(key), *text);
    if (!aside.empty())
        Debug::LogError("[SaveFileSystem] the unreadable save '" + key + "' is kept as " +
                        aside.filename().string());
    std::lock_guard lock(_mutex);
    if (aside.empty())
        _notKeptAside.insert(key);
    else
        _notKeptAside.erase(key);
    return aside;
}

SaveLoadResult SaveFileSystem::LoadNow(const std::string& key) const {
    SaveLoadResult result;
    if (key.empty()) {
        result.error = "empty key";
        return result;
    }
    std::string error;
    auto text = AtomicFile::Read(FileFor(key), &error);
    if (!text) {
        // A read that gives no text and no error message counts as a missing file; only a message
        // makes it an I/O error.
        result.status = error.empty() ? SaveLoadStatus::Missing : SaveLoadStatus::IoError;
        if (!error.empty()) {
            result.error = "cannot read save '" + key + "': " + error;
            Debug::LogError("[SaveFileSystem] " + result.error);
        }
        return result;
    }
    auto parsed = Platform::BoundedJson::Parse(*text);
    // A failed parse arrives as a discarded value, not an exception. The result's value then stays
    // null and only status and error are filled in.
    if (parsed.is_discarded()) {
        result.status = SaveLoadStatus::Corrupt;
        result.error =
            "save '" + key + "' is corrupt or truncated (" + std::to_string(text->size()) + " bytes)";
        // Its bytes are kept aside before any later save of the key goes over them.
        const auto aside = KeepAside(FileFor(key), *text);
        if (!aside.empty()) result.error += "; kept as " + aside.filename().string();
        Debug::LogError("[SaveFileSystem] " + result.error);
        std::lock_guard lock(_mutex);
        if (aside.empty())
            _notKeptAside.insert(key);
        else
            _notKeptAside.erase(key);
        return result;
    }
    result.status = SaveLoadStatus::Ok;
    result.value = std::move(parsed);
    return result;
}

bool SaveFileSystem::SaveNow(const std::string& key, const nlohmann::json& value) {
    if (key.empty()) {
        Debug::LogError("[SaveFileSystem] refusing to save under an empty key");
        return false;
    }
    std::string text;
    // dump() throws on text that is not valid UTF-8. Serialising before any file is touched means
    // the stored save survives such a failure.
    try {
        text = value.dump();
    } catch (const std::exception& e) {
        // Invalid UTF-8 in a text value: refuse rather than write something unreadable.
        Debug::LogError("[SaveFileSystem] cannot serialise save '" + key + "': " + e.what());
        return false;
    }
    // The mark is read in its own short lock scope because KeepAsideNow below locks the same
    // mutex.
    bool unkept = false;
    {
        std::lock_guard lock(_mutex);
        unkept = _notKeptAside.count(key) != 0;
    }
    // A damaged save whose bytes found no place aside is never written over: the copy is tried
    // again first, and until it succeeds the old bytes stay where they are.
    if (unkept && KeepAsideNow(key).empty() && ExistsNow(key)) {
        Debug::LogError("[SaveFileSystem] not saving '" + key +
                        "': its unreadable file could not be kept aside and is left as it is");
        return false;
    }
    std::string error;
    bool ok = AtomicFile::Write(FileFor(key), text, &error, 0600);
    if (!ok) Debug::LogError("[SaveFileSystem] cannot write save '" + key + "': " + error);
    // Direct callers and the worker can both get here, so the count is changed under the lock.
    // Failed writes are not counted.
    std::lock_guard lock(_mutex);
    if (ok) ++_writes;
    return ok;
}

// A failed removal does not stop the loop: the remaining files and the credentials are still
// tried, and the result is false if one of these steps failed. A folder that does not exist is not
// an error.
bool SaveFileSystem::ClearAllNow() {
    bool ok = true;
    std::error_code ec;
    if (std::filesystem::is_directory(_dir, ec)) {
        for (auto& entry : std::filesystem::directory_iterator(_dir, ec)) {
            auto name = entry.path().filename().string();
            // Copies such as "a.json.unreadable" match neither ending, so they survive a clear.
            bool ours = name.ends_with(kExtension) || name.ends_with(std::string(kExtension) + ".tmp");
            if (!ours) continue;
            std::error_code rec;
            std::filesystem::remove(entry.path(), rec);
            if (rec) {
                Debug::LogError("[SaveFileSystem] cannot remove " + name + ": " + rec.message());
                ok = false;
            }
        }
    }
    if (_credentials && !_credentials->Clear()) ok = false;
    return ok;
}

void SaveFileSystem::Exists(const std::string& key, std::function<void(bool)> done) {
    Op op{Op::Exists, key, {}, {}, {}};
    // An empty callback is dropped here, since calling an empty std::function on the main thread
    // would throw.
    if (done) op.boolDone.push_back(std::move(done));
    Enqueue(std::move(op));
}

void SaveFileSystem::Load(const std::string& key, std::function<void(SaveLoadResult)> done) {
    Enqueue(Op{Op::Load, key, {}, {}, std::move(done)});
}

// With a=1 and b=2 queued, saving a=3 leaves a=3 and b=2: the newer value takes the earlier place
// in the queue. A save the worker has already taken is no longer in _queue, so it is not changed
// and the new value gets its own write.
void SaveFileSystem::Save(const std::string& key, nlohmann::json value, std::function<void(bool)> done) {
    std::unique_lock lock(_mutex);
    // A queued save of the same key that has not started yet takes the newer value: one write
    // instead of two, and both callers hear when it is on disk.
    for (auto it = _queue.rbegin(); it != _queue.rend(); ++it) {
        // Never move a save back across a clear-all.
        if (it->kind == Op::Clear) break;
        if (it->kind == Op::Save && it->key == key) {
            it->value = std::move(value);
            if (done) it->boolDone.push_back(std::move(done));
            return;
        }
    }
    // Enqueue locks _mutex itself, so holding it here would deadlock. The value is still intact,
    // as it is moved from only in the branch that returns.
    lock.unlock();
    Op op{Op::Save, key, std::move(value), {}, {}};
    if (done) op.boolDone.push_back(std::move(done));
    Enqueue(std::move(op));
}

void SaveFileSystem::ClearAll(std::function<void(bool)> done) {
    Op op{Op::Clear, {}, {}, {}, {}};
    if (done) op.boolDone.push_back(std::move(done));
    Enqueue(std::move(op));
}

void SaveFileSystem::Enqueue(Op op) {
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(op));
    }
    _wake.notify_all();
}

void SaveFileSystem::Flush() {
    std::unique_lock lock(_mutex);
    // While suspended this returns with operations still queued, but it still waits for the one in
    // progress.
    _idle.wait(lock, [this] { return (_queue.empty() || _suspended) && !_busy; });
}

// An operation the worker has already taken runs to its end; only the next ones are held back.
void SaveFileSystem::Suspend() {
    std::lock_guard lock(_mutex);
    _suspended = true;
}

void SaveFileSystem::Resume() {
    {
        std::lock_guard lock(_mutex);
        _suspended = false;
    }
    _wake.notify_all();
}

long SaveFileSystem::WriteCount() const {
    std::lock_guard lock(_mutex);
    return _writes;
}

void SaveFileSystem::Run() {
    for (;;) {
        Op op;
        {
            std::unique_lock lock(_mutex);
            // Stopping overrides suspension, so shutdown runs the operations still waiting.
            _wake.wait(lock, [this] { return _stopping || (!_suspended && !_queue.empty()); });
            if (_queue.empty()) {
                if (_stopping) return;
                continue;
            }
            op = std::move(_queue.front());
            _queue.pop_front();
            // Set in the same locked step as the pop, so Flush cannot see an empty queue while the
            // last operation has yet to run.
            _busy = true;
        }
        try {
            switch (op.kind) {
                case Op::Exists: {
                    bool exists = ExistsNow(op.key);
                    for (auto& cb : op.boolDone) MainThread::Post([cb, exists] { cb(exists); });
                    break;
                }
                case Op::Load: {
                    // Held by shared pointer so that copying the callback does not copy the JSON,
                    // and so the value can be moved out of a lambda whose captures are const.
                    auto result = std::make_shared<SaveLoadResult>(LoadNow(op.key));
                    if (op.loadDone)
                        MainThread::Post([cb = std::move(op.loadDone), result] { cb(std::move(*result)); });
                    break;
                }
                case Op::Save:
                case Op::Clear: {
                    bool ok = op.kind == Op::Save ? SaveNow(op.key, op.value) : ClearAllNow();
                    for (auto& cb : op.boolDone) MainThread::Post([cb, ok] { cb(ok); });
                    break;
                }
            }
        } catch (const std::exception& e) {
            Debug::LogError(std::string("[SaveFileSystem] operation failed: ") + e.what());
        }
        {
            std::lock_guard lock(_mutex);
            _busy = false;
        }
        _idle.notify_all();
    }
}

}  // namespace Platform
