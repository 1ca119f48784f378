/*
 * Turns each event into one line of JSON, stores it in the queue and sends the oldest waiting
 * events in batches. Logging ends in Pump, which writes buffered journal lines when they are due
 * and hands a batch to the transport if none is under way. The transport's answer arrives in Done,
 * which either removes the batch from the queue or sets a time before which unforced sends hold
 * back. Events leave the queue by acknowledgement only after the backend stored them, so a failed
 * batch is built again from the same entries. There is no timer here: the waiting times are
 * checked only when Pump is called.
 */
#include "platform/services/BackendAnalyticsSink.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <ctime>

#include "platform/engine/Log.h"

namespace Platform {

namespace {

// A batch that is not full waits until this long after the previous send; a full one does not.
constexpr auto kQuietSend = std::chrono::seconds(5);

// Writes a quoted JSON string. Escaping line breaks also keeps the body on one journal line. The
// characters are read as unsigned so that UTF-8 bytes from 0x80 up pass through unchanged instead
// of comparing as negative and below 0x20.
void AppendEscaped(std::string& out, std::string_view text) {
    out += '"';
    for (const unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// std::to_chars ignores the locale, so a decimal comma can never break the JSON. 32 characters
// hold the longest int64_t and the shortest exact form of a double.
template <class T>
void AppendNumber(std::string& out, T value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, end);
}

bool LooksLikeEmail(std::string_view text) {
    const auto at = text.find('@');
    return at != std::string_view::npos && at > 0 && text.find('.', at) != std::string_view::npos;
}

// Wall-clock time, because it is stored and read outside this run; the waits use the steady clock,
// which clock changes do not move.
int64_t WallMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

BackendAnalyticsSink::BackendAnalyticsSink(std::filesystem::path queueFile, size_t bound)
    : _queue(std::move(queueFile), bound) {}

bool BackendAnalyticsSink::IsSecretName(std::string_view name) {
    // Case-insensitive, without a copy: every field of every event passes here.
    const auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    // A match anywhere in the name counts, so "AuthToken" and "tickets_used" are both kept out.
    for (std::string_view word : {"token", "email", "e-mail", "password", "receipt", "ticket", "secret"})
        if (std::search(name.begin(), name.end(), word.begin(), word.end(), same) != name.end()) return true;
    return false;
}

void BackendAnalyticsSink::LogEvent(std::string_view name, std::span<const AnalyticsField> fields) {
    if (name.empty()) return;
    _body.clear();
    _body += "{\"Name\":";
    AppendEscaped(_body, name);
    _body += ",\"TimeMs\":";
    AppendNumber(_body, WallMs());
    _body += ",\"Params\":[";
    bool first = true;
    // Fields become [name, value] pairs, which keep their order and allow a name twice. Skipped
    // fields must not touch `first`: a token followed by level 3 gives [["level",3]] with no stray
    // comma.
    for (const auto& f : fields) {
        if (f.Name.empty() || IsSecretName(f.Name)) continue;
        if (f.Type == AnalyticsField::Kind::Text && LooksLikeEmail(f.Text)) continue;
        if (!first) _body += ',';
        first = false;
        _body += '[';
        AppendEscaped(_body, f.Name);
        _body += ',';
        switch (f.Type) {
            case AnalyticsField::Kind::Int:
                AppendNumber(_body, f.Int);
                break;
            case AnalyticsField::Kind::Double:
                // JSON has no infinity or NaN; written as such, the body would fail to parse in
                // NextBatch and the event would be left out.
                if (std::isfinite(f.Double))
                    AppendNumber(_body, f.Double);
                else
                    _body += "null";
                break;
            case AnalyticsField::Kind::Text:
                AppendEscaped(_body, f.Text);
                break;
        }
        _body += ']';
    }
    _body += "]}";
    // The copy is the event itself; _body keeps its capacity for the next one.
    _queue.Push(_body);
    Pump();
}

void BackendAnalyticsSink::SetUserProperty(std::string_view name, std::string_view value) {
    // The property's name travels as a field value, where LogEvent's check on field names would
    // not see it.
    if (IsSecretName(name)) return;
    const AnalyticsField fields[] = {AnalyticsField::OfText("name", name),
                                     AnalyticsField::OfText("value", value)};
    LogEvent("user_property", fields);
}

nlohmann::json BackendAnalyticsSink::NextBatch() const {
    nlohmann::json events = nlohmann::json::array();
    size_t n = 0;
    for (const auto& e : _queue.Entries()) {
        // Counts entries looked at, not events added, so the batch covers the same entries as the
        // last number Pump computes. A body that does not parse is left out and goes with its
        // batch's acknowledgement.
        if (n++ >= kBatchSize) break;
        auto body = nlohmann::json::parse(e.Body, nullptr, false);
        if (body.is_discarded()) continue;
        body["Seq"] = e.Seq;
        events.push_back(std::move(body));
    }
    return {{"InstallId", _queue.InstallId()}, {"Dropped", _queue.Dropped()}, {"Events", std::move(events)}};
}

void BackendAnalyticsSink::Persist() {
    _queue.Flush();
    _lastPersist = Clock::now();
}

void BackendAnalyticsSink::Pump(bool force) {
    const auto now = Clock::now();
    // Comes before the checks for sending, so the journal is still written while a batch is under
    // way or no transport is set.
    if (_queue.HasUnflushed() && (force || now - _lastPersist >= kPersistInterval)) Persist();
    if (_inFlight || !_transport || _queue.Size() == 0) return;
    // Force skips the retry and quiet waits, but never starts a second batch beside one in flight.
    if (!force) {
        if (now < _retryAt) return;
        if (_queue.Size() < kBatchSize && now - _lastSend < kQuietSend) return;
    }
    auto batch = NextBatch();
    // With 250 events numbered from 11, the batch holds 11 to 110 and lastSeq is 110. Taken now,
    // because the queue may change before the answer comes.
    const int64_t lastSeq = _queue.Entries()[std::min(_queue.Size(), kBatchSize) - 1].Seq;
    _lastSend = now;
    // Set before the call, since the transport may answer from inside it and Done must find the
    // flag to clear.
    _inFlight = true;
    // The answer may come after this sink is destroyed; the expired token then keeps the callback
    // from touching it.
    std::weak_ptr<int> alive = _alive;
    const bool sent = _transport(batch, [this, alive, lastSeq](bool stored) {
        if (alive.lock()) Done(lastSeq, stored);
    });
    if (!sent) _inFlight = false;
}

void BackendAnalyticsSink::Done(int64_t lastSeq, bool stored) {
    _inFlight = false;
    if (stored) {
        _failures = 0;
        _retryAt = {};
        _queue.AckUpTo(lastSeq);
        // A backlog goes out batch after batch, without waiting for the next event.
        if (_queue.Size() >= kBatchSize) Pump();
        return;
    }
    ++_failures;
    // Waits 2, 4, 8, 16 and 32 seconds, then 60. The exponent stops at 6, so a long outage cannot
    // overflow the shift.
    const auto wait = std::chrono::seconds(std::min(60, 1 << std::min(_failures, 6)));
    _retryAt = Clock::now() + wait;
    // Logged once per run of failures; a success resets the count.
    if (_failures == 1) Debug::LogWarning("[Analytics] the backend could not take the events; they wait");
}

}  // namespace Platform
