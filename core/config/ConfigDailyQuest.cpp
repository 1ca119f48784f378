/*
 * Holds the column tables and lookups of the daily and onboarding quest configuration. Each record
 * type lists the columns that map to its fields, and each config builds its indexes by column
 * name, which the getters then query under the same name and key type. The indexes must therefore
 * be rebuilt before a getter can find a row. The daily draw scans the records directly, while the
 * onboarding list comes from the index by hotel.
 */
#include "core/config/ConfigDailyQuest.h"

#include <algorithm>

#include "core/config/ConfigRandom.h"
#include "core/config/GameConfig.h"

namespace Orl::Config {

using Brisko::ConfigSystem::Column;
using Brisko::ConfigSystem::MakeColumn;

const std::vector<Column<DailyQuestRecord>>& DailyQuestRecord::Columns() {
    using R = DailyQuestRecord;
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<Column<R>> columns{
        MakeColumn("QuestId", &R::QuestId), MakeColumn("Description", &R::Description),
        MakeColumn("Amount", &R::Amount),   MakeColumn("Cash", &R::Cash),
        MakeColumn("Gem", &R::Gem),         MakeColumn("Token", &R::Token),
        MakeColumn("Hotel", &R::Hotel),
    };
    return columns;
}

void ConfigDailyQuest::RebuildIndex() {
    // The name and key type here must match those in the getters below: QuestId is an int32_t,
    // Description and Hotel are strings.
    RebuildIndexByField<int32_t>("QuestId", true);
    RebuildIndexByField<std::string>("Description", true);
    RebuildIndexByField<std::string>("Hotel", true);
}

DailyQuestRecord* ConfigDailyQuest::GetById(int id) const { return GetRecordByIndex<int32_t>("QuestId", id); }
DailyQuestRecord* ConfigDailyQuest::GetByDescription(const std::string& description) const {
    return GetRecordByIndex<std::string>("Description", description);
}
DailyQuestRecord* ConfigDailyQuest::GetByHotel(const std::string& hotel) const {
    return GetRecordByIndex<std::string>("Hotel", hotel);
}

// Takes the hotel number from the last character once trailing whitespace is dropped: "Hotel2 "
// gives 2, while "Hotel12" also gives 2 because a single digit is read. Empty text or a non-digit
// ending counts as hotel 1.
int ConfigDailyQuest::GetHotelIndex(std::string_view hotel) {
    while (!hotel.empty() && (hotel.back() == ' ' || hotel.back() == '\t' || hotel.back() == '\r' ||
                              hotel.back() == '\n' || hotel.back() == '\v' || hotel.back() == '\f'))
        hotel.remove_suffix(1);
    if (hotel.empty() || hotel.back() < '0' || hotel.back() > '9') return 1;
    return hotel.back() - '0';
}

// Draws at most one quest per slot, where slot n takes its candidates from the rows whose Token is
// n. The result holds pointers to the table's records, in slot order.
std::vector<DailyQuestRecord*> ConfigDailyQuest::GetRandomDailyQuestList(const Game::Config::GameConfig& config,
                                                                        int hotel) const {
    std::vector<DailyQuestRecord*> drawn;
    for (int slot = 1; slot <= config.NumberQuestPerDay; ++slot) {
        std::vector<DailyQuestRecord*> candidates;
        for (DailyQuestRecord& r : Records())
            if (r.Token == slot) candidates.push_back(&r);
        // Hotel 1 is limited to its own rows; for other hotels the draw keeps the candidates of
        // every hotel.
        if (hotel == 1)
            std::erase_if(candidates, [](const DailyQuestRecord* r) { return GetHotelIndex(r->Hotel) != 1; });
        // Compares by description, not id, since rows with different ids can carry the same quest
        // text.
        for (const DailyQuestRecord* earlier : drawn) {
            const auto same = std::find_if(candidates.begin(), candidates.end(), [&](const DailyQuestRecord* r) {
                return r->Description == earlier->Description;
            });
            if (same != candidates.end()) candidates.erase(same);
        }
        // A slot with no candidates is skipped, so the list can be shorter than NumberQuestPerDay;
        // the draw below needs at least one element to index.
        if (candidates.empty()) continue;
        drawn.push_back(candidates[static_cast<std::size_t>(ConfigRandom::Range(static_cast<int>(candidates.size())))]);
    }
    return drawn;
}

const std::vector<Column<OnboardingQuestRecord>>& OnboardingQuestRecord::Columns() {
    using R = OnboardingQuestRecord;
    static const std::vector<Column<R>> columns{
        MakeColumn("QuestId", &R::QuestId),         MakeColumn("Description", &R::Description),
        MakeColumn("Requirement", &R::Requirement), MakeColumn("Coin", &R::Coin),
        MakeColumn("Gem", &R::Gem),                 MakeColumn("Token", &R::Token),
        MakeColumn("Hotel", &R::Hotel),
    };
    return columns;
}

void ConfigOnboardingQuest::RebuildIndex() {
    RebuildIndexByField<int32_t>("QuestId", true);
    RebuildIndexByField<std::string>("Description", true);
    // Hotel is a number in this table, unlike the text column of the daily quests, so the lookup
    // key must be int32_t.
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
    // A hotel without rows yields a null group and so an empty list; each quest found starts out
    // with false and 0.
    if (const auto* steps = GetRecordsByIndex<int32_t>("Hotel", hotel))
        for (const OnboardingQuestRecord* step : *steps) quests.emplace_back(*step, false, 0);
    return quests;
}

}  // namespace Orl::Config
