/*
 * Loads the design tables from text and hooks the shop up to the live event. One list of entries
 * pairs each asset path with the table it fills, and Init, Clear and AssetPaths all walk that
 * list, so they agree on which tables exist and in what order. Init must finish the loop before it
 * subscribes, because the live event callback edits a loaded shop row.
 */
#include "game/core/config/ConfigManager.h"

#include <functional>
#include <utility>

#include "game/core/config/LiveEventOffersStandIn.h"

namespace Orl::Config {

namespace {

// Hides the table's type behind two callbacks, so tables of unrelated record types can sit in one
// list.
struct TableEntry {
    std::string path;
    std::function<void()> clear;
    std::function<void(std::string_view)> load;
};

// Both callbacks capture the table by reference, so it must outlive the entry. The tables passed
// here are static members, which last as long as the program.
template <class Table>
TableEntry Entry(std::string path, Table& table) {
    return {std::move(path), [&table] { table.Clear(); },
            [&table](std::string_view text) { table.LoadFromString(text); }};
}

const std::vector<TableEntry>& Tables() {
    using M = ConfigManager;
    // A new table needs a line here, or it is neither loaded, cleared nor listed in AssetPaths.
    // The path need not match the member's name: ConfigLeaderboardRewards fills
    // ConfigLeaderboardLiveOps.
    static const std::vector<TableEntry> tables{
        Entry("Configs/ConfigShop", M::ConfigShop),
        Entry("Configs/ConfigSkillTree", M::ConfigSkillTree),
        Entry("Configs/ConfigDailyQuest", M::ConfigDailyQuest),
        Entry("Configs/ConfigSkin", M::ConfigSkin),
        Entry("Configs/ConfigPass", M::ConfigPass),
        Entry("Configs/ConfigDailyAttendanceRewards", M::configDailyAttendanceRewards),
        Entry("Configs/ConfigDailyAttendanceMilestones", M::configDailyAttendanceMilestone),
        Entry("Configs/ConfigOnboardingQuest", M::configOnboardingQuest),
        Entry("Configs/ConfigFundHotel", M::configFundHotel),
        Entry("Configs/ConfigLiveOpsReward", M::ConfigLiveOpsReward),
        Entry("Configs/ConfigLeaderboardRewards", M::ConfigLeaderboardLiveOps),
        Entry("Configs/ConfigRandomName", M::ConfigRandomName),
        Entry("Configs/ConfigEndlessOffer", M::ConfigEndlessOffer),
        Entry("Configs/ConfigMount", M::ConfigMount),
        Entry("Configs/ConfigQuilloQuest", M::configQuilloQuest),
        Entry("Configs/ConfigPetAttributes", M::ConfigPetAttributes),
        Entry("Configs/ConfigItemType", M::ConfigItemType),
        Entry("Configs/ConfigPet", M::ConfigPet),
    };
    return tables;
}

}  // namespace

Dask::Core::Seam<ILiveEventOffers> ConfigManager::LiveEvents{
    "ConfigManager::LiveEvents", [] { return std::make_shared<LiveEventOffersStandIn>(); }};

void ConfigManager::Init() {
    for (const TableEntry& table : Tables()) {
        // Clearing comes before the text is looked up, so a table whose text is missing ends up
        // empty rather than keeping rows from an earlier load.
        table.clear();
        const auto text = Brisko::ConfigSystem::ConfigTextSource::LoadText(table.path);
        if (!text) {
            Platform::Debug::LogError("[ConfigManager] table text missing: " + table.path);
            continue;
        }
        table.load(*text);
    }
    LiveEvents->SubscribeLiveOpsUpdated([](bool isActive) { ConfigShop.OnLiveOpsUpdated(isActive); });
}

void ConfigManager::Clear() {
    for (const TableEntry& table : Tables()) table.clear();
}

const std::vector<std::string>& ConfigManager::AssetPaths() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> list;
        for (const TableEntry& table : Tables()) list.push_back(table.path);
        return list;
    }();
    return paths;
}

}  // namespace Orl::Config
