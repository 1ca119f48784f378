#pragma once
// Analytics events waiting for the backend, kept in a journal file in the data directory so that
// a session offline (or killed) delivers them later. Bounded: past the bound the oldest event is
// dropped and counted. Each event gets the next number of this install; the backend keys on
// (install, number), so a batch sent twice is stored once.
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

namespace Platform {

class AnalyticsEventQueue {
public:
    struct Entry {
        int64_t Seq = 0;
        std::string Body;  // one JSON object, without line breaks
    };

    // An empty path keeps the queue in memory only.
    AnalyticsEventQueue(std::filesystem::path file, size_t bound);
    ~AnalyticsEventQueue();
    AnalyticsEventQueue(const AnalyticsEventQueue&) = delete;
    AnalyticsEventQueue& operator=(const AnalyticsEventQueue&) = delete;

    // Appends an event; returns its number.
    int64_t Push(std::string body);
    // Forgets every event numbered up to seq (delivered).
    void AckUpTo(int64_t seq);
    // Journal lines are buffered: this writes them out to the file. Until then a killed process
    // loses what it pushed since the last write (a torn line is dropped at the next load).
    void Flush();
    bool HasUnflushed() const { return _unflushed; }

    const std::deque<Entry>& Entries() const { return _entries; }
    size_t Size() const { return _entries.size(); }
    size_t Bound() const { return _bound; }
    // Events dropped for the bound since the install began.
    uint64_t Dropped() const { return _dropped; }
    const std::string& InstallId() const { return _installId; }

private:
    void Load();
    void Compact();
    void OpenForAppend();
    void AppendLine(std::string_view line);
    void Forget(int64_t seq);

    std::filesystem::path _file;
    size_t _bound;
    std::deque<Entry> _entries;
    std::string _installId;
    int64_t _nextSeq = 1;
    uint64_t _dropped = 0;
    size_t _journalLines = 0;
    std::FILE* _out = nullptr;
    bool _unflushed = false;
    std::string _line;  // reused for every journal line
};

}  // namespace Platform
