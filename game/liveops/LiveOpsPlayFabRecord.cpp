/*
 * Reads the event list from JSON and builds the names that belong to an event. ParseLiveOpsConfig
 * walks the list and reads each row through IntField and DateField, which give nothing for a
 * missing or wrongly typed value. The caller then decides: Id and the two dates are required, the
 * other fields fall back to defaults. Dates pass through ParseJsonDateTime and end as UTC seconds,
 * so rows can be compared with a clock directly.
 */
#include "game/liveops/LiveOpsPlayFabRecord.h"

#include <cctype>
#include <ctime>
#include <nlohmann/json.hpp>

#include "game/core/config/OrlDefine.h"
#include "game/core/util/OrlUtil.h"
#include "platform/engine/Log.h"

namespace Game::LiveOps {

namespace {

// Reads exactly count digits, so signs and spaces fail; a range running past the end fails before
// any character is read.
bool Digits(std::string_view text, size_t at, size_t count, int& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

std::optional<int32_t> IntField(const nlohmann::json& row, const char* name) {
    auto it = row.find(name);
    if (it == row.end() || !it->is_number_integer()) return std::nullopt;
    // Read as 64 bits first, so that 3000000000 is refused instead of being narrowed to another
    // number.
    const auto v = it->get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(v);
}

std::optional<int64_t> DateField(const nlohmann::json& row, const char* name) {
    auto it = row.find(name);
    if (it == row.end() || !it->is_string()) return std::nullopt;
    return ParseJsonDateTime(it->get<std::string>());
}

}  // namespace

// The date is required, the time optional: "2026-12-14" reads as midnight. Without an offset the
// time counts as UTC.
std::optional<int64_t> ParseJsonDateTime(std::string_view text) {
    int y, mo, d, h = 0, mi = 0, s = 0;
    // The length check stands before the first separator is read, so a short text is refused
    // without indexing past its end.
    if (!Digits(text, 0, 4, y) || text.size() < 10 || text[4] != '-' || !Digits(text, 5, 2, mo) ||
        text[7] != '-' || !Digits(text, 8, 2, d))
        return std::nullopt;
    size_t at = 10;
    if (at < text.size() && (text[at] == 'T' || text[at] == ' ')) {
        if (!Digits(text, at + 1, 2, h) || text.size() < at + 9 || text[at + 3] != ':' ||
            !Digits(text, at + 4, 2, mi) || text[at + 6] != ':' || !Digits(text, at + 7, 2, s))
            return std::nullopt;
        at += 9;
        // Fractions are skipped, not rounded: 00:00:00.9 counts as 00:00:00.
        if (at < text.size() && text[at] == '.') {
            ++at;
            while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
        }
    }
    // Second 60 is let through for leap seconds; timegm carries it into the next minute.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return std::nullopt;
    int64_t offset = 0;
    if (at < text.size()) {
        // Z leaves the offset at zero and must be the last character.
        if (text[at] == 'Z' && at + 1 == text.size()) {
        } else if ((text[at] == '+' || text[at] == '-') && text.size() == at + 6 && text[at + 3] == ':') {
            int oh, om;
            if (!Digits(text, at + 1, 2, oh) || !Digits(text, at + 4, 2, om)) return std::nullopt;
            // Local time runs ahead of UTC for a plus sign, so the offset is subtracted at the
            // end: 02:00:00+02:00 gives 7200 and becomes 00:00:00 UTC.
            offset = (oh * 3600 + om * 60) * (text[at] == '+' ? 1 : -1);
        } else {
            return std::nullopt;
        }
    }
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // timegm reads the fields as UTC; mktime would apply the machine's time zone and make two
    // hosts disagree.
    return static_cast<int64_t>(timegm(&tm)) - offset;
}

// The match is exact, so "3" and "Xmas" both give Xmas but "03" and "xmas" give none. The loop
// ends at Valentine, so a member added after it needs a new bound.
std::optional<LiveOpsMascot> ParseLiveOpsMascot(std::string_view text) {
    for (int i = 0; i <= static_cast<int>(LiveOpsMascot::Valentine); ++i) {
        const auto m = static_cast<LiveOpsMascot>(i);
        if (text == LiveOpsMascotName(m) || text == std::to_string(i)) return m;
    }
    return std::nullopt;
}

std::optional<std::vector<LiveOpsPlayFabRecord>> ParseLiveOpsConfig(std::string_view text) {
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
    // tests.
    auto list = nlohmann::json::parse(text, nullptr, false);
    if (list.is_discarded() || !list.is_array()) return std::nullopt;
    std::vector<LiveOpsPlayFabRecord> rows;
    for (const auto& row : list) {
        if (!row.is_object()) continue;
        LiveOpsPlayFabRecord r;
        const auto id = IntField(row, "Id");
        const auto start = DateField(row, "StartTime");
        const auto end = DateField(row, "EndTime");
        if (!id || !start || !end) {
            Platform::Debug::LogError("[LiveOps] an event row without a readable Id, StartTime or EndTime");
            continue;
        }
        r.Id = *id;
        r.StartTime = *start;
        r.EndTime = *end;
        r.RewardSkin = IntField(row, "RewardSkin").value_or(-1);
        r.RewardMount = IntField(row, "RewardMount").value_or(-1);
        r.OfferSkin = IntField(row, "OfferSkin").value_or(-1);
        r.LeaderboardSkin = IntField(row, "LeaderboardSkin").value_or(-1);
        // A negative size becomes 0.
        r.LeaderboardSize = std::max(0, IntField(row, "LeaderboardSize").value_or(0));
        r.LeaderboardCount = std::max(1, IntField(row, "LeaderboardCount").value_or(1));
        if (auto it = row.find("Mascot"); it != row.end()) {
            std::optional<LiveOpsMascot> m;
            if (it->is_string()) m = ParseLiveOpsMascot(it->get<std::string>());
            // A number goes through the text parser too, so 3 and "3" give the same mascot; an
            // unknown one becomes None and the row is kept.
            if (it->is_number_integer()) m = ParseLiveOpsMascot(std::to_string(it->get<int64_t>()));
            r.Mascot = m.value_or(LiveOpsMascot::None);
        }
        rows.push_back(r);
    }
    return rows;
}

// Event 7 and group 2 give the configured name followed by "_7_2".
std::string LiveOpsGroupBoardName(int eventId, int group) {
    return std::string(Orl::OrlDefine::LiveOpsLeaderboardName) + "_" + std::to_string(eventId) + "_" +
           std::to_string(group);
}

std::string LiveOpsMasterBoardName(int eventId) {
    return std::string(Orl::OrlDefine::LiveOpsMasterLeaderboardName) + "_" + std::to_string(eventId);
}

// The length is counted in bytes, both ends included; the character rule is left to OrlUtil.
bool IsValidDisplayName(std::string_view name) {
    return name.size() >= 3 && name.size() <= 20 && Orl::OrlUtil::IsValidName(name);
}

}  // namespace Game::LiveOps
