/*
 * Keeps events in memory and mirrors them in a journal of three line kinds: "H id next dropped"
 * (header), "E seq body" (event) and "A seq dropped" (everything up to seq is gone). On
 * construction the old journal is replayed and rewritten at once as a header plus the surviving
 * events, which also opens the stream for appending. After that, pushes and acknowledgements
 * change the deque first and then append a line, and a journal grown too long is rewritten from
 * the deque. Entries stay in rising Seq order, which is what lets a single number stand for a
 * whole acknowledged prefix.
 */
#include "platform/services/AnalyticsEventQueue.h"

#include <charconv>
#include <fstream>

#include "platform/engine/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/text/Guid.h"

namespace Platform {

namespace {

// Succeeds only when the whole text is a number: "12x" and an empty text both fail.
bool ParseInt(std::string_view text, int64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits "a b rest..." at the first space.
std::string_view Next(std::string_view& rest) {
    // With no space left, the whole text is the word and rest becomes empty. From "E 7 {"a": 1}"
    // two calls take "E" and "7", and the body keeps its own spaces.
    const auto space = rest.find(' ');
    std::string_view word = rest.substr(0, space);
    rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    return word;
}

}  // namespace

AnalyticsEventQueue::AnalyticsEventQueue(std::filesystem::path file, size_t bound)
    : _file(std::move(file)), _bound(bound < 1 ? 1 : bound) {
    // The order matters: a new id is made only when the journal gave none, and the rewrite then
    // stores it, so the next run finds the same install.
    Load();
    if (_installId.empty()) _installId = Guid::NewGuid();
    Compact();
}

AnalyticsEventQueue::~AnalyticsEventQueue() {
    if (_out) std::fclose(_out);  // writes out what is buffered
}

void AnalyticsEventQueue::Load() {
    if (_file.empty()) return;
    std::ifstream in(_file, std::ios::binary);
    if (!in) return;
    std::string line;
    int64_t lastSeq = 0;
    while (std::getline(in, line)) {
        // A line cut short by a kill has no end; what it held is lost, the rest is kept.
        if (in.eof()) break;
        std::string_view rest = line;
        const auto tag = Next(rest);
        int64_t seq = 0;
        if (tag == "H") {
            std::string_view id = Next(rest);
            int64_t next = 0, dropped = 0;
            if (ParseInt(Next(rest), next) && ParseInt(rest, dropped) && !id.empty()) {
                _installId = std::string(id);
                // The header carries the next number because a fully acknowledged queue has no E
                // line to derive it from, and a number used twice would collide at the backend.
                _nextSeq = std::max<int64_t>(_nextSeq, next);
                _dropped = static_cast<uint64_t>(std::max<int64_t>(0, dropped));
            }
        } else if (tag == "E") {
            // Numbers must rise from line to line, because Forget stops at the first entry above
            // its limit.
            if (!ParseInt(Next(rest), seq) || rest.empty() || seq <= lastSeq) continue;
            _entries.push_back({seq, std::string(rest)});
            lastSeq = seq;
            _nextSeq = std::max(_nextSeq, seq + 1);
        } else if (tag == "A") {
            int64_t dropped = 0;
            if (!ParseInt(Next(rest), seq) || !ParseInt(rest, dropped)) continue;
            Forget(seq);
            // The count in the line is a running total, not an increment, so replay takes the last
            // one as it stands.
            _dropped = static_cast<uint64_t>(std::max<int64_t>(0, dropped));
        }
    }
    // The bound may be smaller than in the run that wrote the journal. The constructor's rewrite
    // stores the new count.
    while (_entries.size() > _bound) {
        _entries.pop_front();
        ++_dropped;
    }
}

void AnalyticsEventQueue::Forget(int64_t seq) {
    while (!_entries.empty() && _entries.front().Seq <= seq) _entries.pop_front();
}

void AnalyticsEventQueue::Compact() {
    if (_file.empty()) return;
    // Closing first writes out the buffered lines, so none of them can land behind the new
    // snapshot, which already covers them.
    if (_out) {
        std::fclose(_out);
        _out = nullptr;
    }
    std::string text =
        "H " + _installId + " " + std::to_string(_nextSeq) + " " + std::to_string(_dropped) + "\n";
    for (const auto& e : _entries) {
        text += "E ";
        text += std::to_string(e.Seq);
        text += ' ';
        text += e.Body;
        text += '\n';
    }
    std::string error;
    if (!AtomicFile::Write(_file, text, &error))
        Debug::LogWarning("[Analytics] could not write the event queue: " + error);
    // One header line plus one line per event: the base from which AppendLine counts.
    _journalLines = 1 + _entries.size();
    _unflushed = false;
    OpenForAppend();
}

void AnalyticsEventQueue::OpenForAppend() {
    _out = std::fopen(_file.c_str(), "ab");
    if (!_out) Debug::LogWarning("[Analytics] could not open the event queue; events are kept in memory");
}

void AnalyticsEventQueue::AppendLine(std::string_view line) {
    if (_file.empty()) return;
    // A rewrite leaves at most bound + 1 lines, so at least bound + 63 more fit before the next
    // one. With a bound of 100 the limit is 264 lines. The line at hand is not appended after a
    // rewrite: callers update the deque first, so the snapshot already reflects it. Lines are
    // counted even without an open stream, so a later rewrite tries to open it again.
    if (++_journalLines > 2 * _bound + 64) {
        Compact();
        return;
    }
    if (!_out) return;
    // Buffered by stdio: a line per event cost a system call per event.
    std::fwrite(line.data(), 1, line.size(), _out);
    _unflushed = true;
}

void AnalyticsEventQueue::Flush() {
    if (!_unflushed) return;
    _unflushed = false;
    if (_out && std::fflush(_out) != 0) Debug::LogWarning("[Analytics] could not write the event queue");
}

int64_t AnalyticsEventQueue::Push(std::string body) {
    const int64_t seq = _nextSeq++;
    if (!_file.empty()) {
        _line.assign("E ");
        // The longest int64_t takes 20 characters with its sign.
        char digits[24];
        auto [end, ec] = std::to_chars(digits, digits + sizeof digits, seq);
        _line.append(digits, end);
        _line += ' ';
        _line += body;
        _line += '\n';
    }
    // The line was built above because the body is moved away here. The entry must be in the deque
    // before AppendLine runs, since that may write the deque out instead of the line.
    _entries.push_back({seq, std::move(body)});
    const bool dropping = _entries.size() > _bound;
    if (dropping) {
        _entries.pop_front();
        ++_dropped;
    }
    if (!_file.empty()) {
        AppendLine(_line);
        if (dropping) {
            // With a bound of 3 and events 4 to 6 waiting, pushing 7 drops 4 and writes "A 4" with
            // the new total. The bound is at least 1, so the deque still has a front here.
            _line = "A " + std::to_string(_entries.front().Seq - 1) + " " + std::to_string(_dropped) + "\n";
            AppendLine(_line);
        }
    }
    return seq;
}

void AnalyticsEventQueue::AckUpTo(int64_t seq) {
    // Nothing waiting is covered by seq, so a repeated or late acknowledgement adds no line.
    if (_entries.empty() || _entries.front().Seq > seq) return;
    Forget(seq);
    if (_file.empty()) return;
    _line = "A " + std::to_string(seq) + " " + std::to_string(_dropped) + "\n";
    AppendLine(_line);
}

}  // namespace Platform
