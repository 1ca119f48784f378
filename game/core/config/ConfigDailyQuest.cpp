/*
 * Draws random daily quests, lists a hotel's onboarding quests, and turns quest lists into JSON
 * and back. Lookups by key use the indexes RebuildIndex makes, while the draw scans the records
 * directly. A saved entry carries its whole record beside the claim flag and progress, so loading
 * does not consult the tables. Both list types share ListToJsonOf and ListFromJsonOf, which reach
 * the right RecordJson and ReadRecord by overload. Loading is all or nothing: one member of the
 * wrong type rejects the list.
 */
#include "game/core/config/ConfigDailyQuest.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/core/config/ConfigRandom.h"
#include "game/core/config/GameConfig.h"
#include "platform/text/BoundedJson.h"
#include "platform/text/CheckedNumber.h"

namespace Orl::Config {

using Brisko::ConfigSystem::Column;
using Brisko::ConfigSystem::MakeColumn;

const std::vector<Column<DailyQuestRecord>>& DailyQuestRecord::Columns() {
    using R = DailyQuestRecord;
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<Column<R>> columns{
        MakeColumn("QuestId", &R::QuestId), MakeColumn("Description", &R::Description),
        MakeColumn("Amount", &R::Amount),   MakeColumn("Cash", &R::Cash),
        MakeColumn("Gem", &R::Gem),         MakeColumn("Token", &R::Token),
        MakeColumn("Hotel", &R::Hotel),
    };
    return columns;
}

void ConfigDailyQuest::RebuildIndex() {
    // The lookups below name these columns and key types again; a change here has to be made there
    // too.
    RebuildIndexByField<int32_t>("QuestId", true);
    RebuildIndexByField<std::string>("Description", true);
    RebuildIndexByField<std::string>("Hotel", true);
}

DailyQuestRecord* ConfigDailyQuest::GetById(int id) const {
    return GetRecordByIndex<int32_t>("QuestId", id);
}
DailyQuestRecord* ConfigDailyQuest::GetByDescription(const std::string& description) const {
    return GetRecordByIndex<std::string>("Description", description);
}
DailyQuestRecord* ConfigDailyQuest::GetByHotel(const std::string& hotel) const {
    return GetRecordByIndex<std::string>("Hotel", hotel);
}

// Takes the hotel number from the last character after trailing white space: "Hotel 3 " gives 3.
// An empty text or one without a final digit counts as hotel 1.
int ConfigDailyQuest::GetHotelIndex(std::string_view hotel) {
    while (!hotel.empty() && (hotel.back() == ' ' || hotel.back() == '\t' || hotel.back() == '\r' ||
                              hotel.back() == '\n' || hotel.back() == '\v' || hotel.back() == '\f'))
        hotel.remove_suffix(1);
    if (hotel.empty() || hotel.back() < '0' || hotel.back() > '9') return 1;
    return hotel.back() - '0';
}

std::vector<DailyQuestRecord*> ConfigDailyQuest::GetRandomDailyQuestList(
    const Game::Config::GameConfig& config, int hotel) const {
    std::vector<DailyQuestRecord*> drawn;
    // Each slot adds at most one quest, drawn from the records whose Token equals the slot number,
    // so Token also decides which slot a quest can fill.
    for (int slot = 1; slot <= config.NumberQuestPerDay; ++slot) {
        std::vector<DailyQuestRecord*> candidates;
        for (DailyQuestRecord& r : Records())
            if (r.Token == slot) candidates.push_back(&r);
        // Hotel 1 is limited to quests whose hotel index is 1, which includes those naming no
        // number. Other hotels draw from the slot's full set.
        if (hotel == 1)
            std::erase_if(candidates, [](const DailyQuestRecord* r) { return GetHotelIndex(r->Hotel) != 1; });
        for (const DailyQuestRecord* earlier : drawn) {
            // Compares descriptions rather than pointers, because a quest drawn for an earlier
            // slot has another Token and is therefore a different record.
            const auto same = std::find_if(
                candidates.begin(), candidates.end(),
                [&](const DailyQuestRecord* r) { return r->Description == earlier->Description; });
            if (same != candidates.end()) candidates.erase(same);
        }
        // An empty slot is passed over, so the list can be shorter than NumberQuestPerDay. This
        // also keeps Range from being asked to pick among zero candidates.
        if (candidates.empty()) continue;
        drawn.push_back(
            candidates[static_cast<std::size_t>(ConfigRandom::Range(static_cast<int>(candidates.size())))]);
    }
    return drawn;
}

const std::vector<Column<OnboardingQuestRecord>>& OnboardingQuestRecord::Columns() {
    using R = OnboardingQuestRecord;
    static const std::vector<Column<R>> columns{
        MakeColumn("QuestId", &R::QuestId),
        MakeColumn("Description", &R::Description),
        MakeColumn("Requirement", &R::Requirement),
        MakeColumn("Coin", &R::Coin),
        MakeColumn("Gem", &R::Gem),
        MakeColumn("Token", &R::Token),
        MakeColumn("Hotel", &R::Hotel),
    };
    return columns;
}

void ConfigOnboardingQuest::RebuildIndex() {
    RebuildIndexByField<int32_t>("QuestId", true);
    RebuildIndexByField<std::string>("Description", true);
    // Hotel is a number in this table but text in the daily one, so the key type differs and must
    // match the lookup in GetHotelOnboardingQuests.
    RebuildIndexByField<int32_t>("Hotel", true);
}

OnboardingQuestRecord* ConfigOnboardingQuest::GetById(int id) const {
    return GetRecordByIndex<int32_t>("QuestId", id);
}
OnboardingQuestRecord* ConfigOnboardingQuest::GetByDescription(const std::string& description) const {
    return GetRecordByIndex<std::string>("Description", description);
}

std::vector<OnboardingQuestData> ConfigOnboardingQuest::GetHotelOnboardingQuests(int hotel) const {
    std::vector<OnboardingQuestData> quests;
    // No index entry for the hotel means a null list, and the result is then empty.
    if (const auto* steps = GetRecordsByIndex<int32_t>("Hotel", hotel))
        for (const OnboardingQuestRecord* step : *steps) quests.emplace_back(*step, false, 0);
    return quests;
}

// ---- saved quest lists ----

namespace {

using Json = nlohmann::ordered_json;

// Reads a member when present; false when it is there with the wrong type.
bool Read(const Json& j, const char* name, int32_t& out) {
    auto it = j.find(name);
    // A missing member counts as success and leaves out untouched, so the field keeps its default.
    // The other overloads do the same.
    if (it == j.end()) return true;
    // An unsigned number beyond int64 once wrapped to a negative that passed the range test.
    const auto v = it->is_number_integer() ? Platform::CheckedNumber::FromJson<int32_t>(*it) : std::nullopt;
    // Covers a wrong type, such as 3.0 or "3", as well as an integer that does not fit 32 bits.
    // out is not written in either case.
    if (!v) return false;
    out = *v;
    return true;
}
bool Read(const Json& j, const char* name, bool& out) {
    auto it = j.find(name);
    if (it == j.end()) return true;
    // No conversion is made: a 1 in place of true is refused.
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}
bool Read(const Json& j, const char* name, std::string& out) {
    auto it = j.find(name);
    if (it == j.end()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// The member names must match those in ReadRecord. A name changed on one side alone would read as
// missing, and the field would silently fall back to its default.
Json RecordJson(const DailyQuestRecord& r) {
    return Json{{"QuestId", r.QuestId}, {"Description", r.Description},
                {"Amount", r.Amount},   {"Cash", r.Cash},
                {"Gem", r.Gem},         {"Token", r.Token},
                {"Hotel", r.Hotel}};
}
// Stops at the first bad member, which can leave r partly filled; the caller drops the entry in
// that case.
bool ReadRecord(const Json& j, DailyQuestRecord& r) {
    return j.is_object() && Read(j, "QuestId", r.QuestId) && Read(j, "Description", r.Description) &&
           Read(j, "Amount", r.Amount) && Read(j, "Cash", r.Cash) && Read(j, "Gem", r.Gem) &&
           Read(j, "Token", r.Token) && Read(j, "Hotel", r.Hotel);
}
Json RecordJson(const OnboardingQuestRecord& r) {
    return Json{{"QuestId", r.QuestId},
                {"Description", r.Description},
                {"Requirement", r.Requirement},
                {"Coin", r.Coin},
                {"Gem", r.Gem},
                {"Token", r.Token},
                {"Hotel", r.Hotel}};
}
bool ReadRecord(const Json& j, OnboardingQuestRecord& r) {
    return j.is_object() && Read(j, "QuestId", r.QuestId) && Read(j, "Description", r.Description) &&
           Read(j, "Requirement", r.Requirement) && Read(j, "Coin", r.Coin) && Read(j, "Gem", r.Gem) &&
           Read(j, "Token", r.Token) && Read(j, "Hotel", r.Hotel);
}

template <class Data>
std::string ListToJsonOf(const std::vector<Data>& list) {
    // Starting from an explicit array makes an empty list "[]". A default Json would be written as
    // null, which ListFromJsonOf rejects.
    Json out = Json::array();
    for (const Data& d : list)
        out.push_back(Json{{"QuestRecord", RecordJson(d.QuestRecord)},
                           {"IsClaimed", d.IsClaimed},
                           {"QuestProgress", d.QuestProgress}});
    // dump throws if a string is not valid UTF-8, so the texts in the records have to be.
    return out.dump();
}

template <class Data>
std::optional<std::vector<Data>> ListFromJsonOf(std::string_view text) {
    const auto j = Platform::BoundedJson::ParseOrdered(text);
    // Text that does not parse, or is not an array, gives none, whereas "[]" gives an empty list.
    // Callers can thus tell a damaged save from one without quests.
    if (j.is_discarded() || !j.is_array()) return std::nullopt;
    std::vector<Data> list;
    for (const Json& e : j) {
        // A fresh object per entry, so missing members take defaults and not values from the entry
        // before.
        Data d;
        if (!e.is_object()) return std::nullopt;
        // An entry without QuestRecord is accepted with a default record, but one that is present
        // and not an object, such as null, rejects the list.
        if (auto it = e.find("QuestRecord"); it != e.end() && !ReadRecord(*it, d.QuestRecord))
            return std::nullopt;
        if (!Read(e, "IsClaimed", d.IsClaimed) || !Read(e, "QuestProgress", d.QuestProgress))
            return std::nullopt;
        list.push_back(std::move(d));
    }
    return list;
}

}  // namespace

std::string DailyQuestData::ListToJson(const std::vector<DailyQuestData>& list) {
    return ListToJsonOf(list);
}
std::optional<std::vector<DailyQuestData>> DailyQuestData::ListFromJson(std::string_view text) {
    // The type is spelled out because it cannot be deduced from a string_view.
    return ListFromJsonOf<DailyQuestData>(text);
}
std::string OnboardingQuestData::ListToJson(const std::vector<OnboardingQuestData>& list) {
    return ListToJsonOf(list);
}
std::optional<std::vector<OnboardingQuestData>> OnboardingQuestData::ListFromJson(std::string_view text) {
    return ListFromJsonOf<OnboardingQuestData>(text);
}

}  // namespace Orl::Config
