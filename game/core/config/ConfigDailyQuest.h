#pragma once
// The daily-quest and onboarding-quest tables, with the saved state of a drawn quest.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/config/ConfigDataTable.h"

namespace Game::Config {
class GameConfig;
}

namespace Orl::Config {

class DailyQuestRecord {
public:
    static constexpr std::string_view FullName = "Orl.Config.DailyQuestRecord";
    static const std::vector<Brisko::ConfigSystem::Column<DailyQuestRecord>>& Columns();

    int32_t QuestId = 0;
    std::string Description;
    int32_t Amount = 0;
    int32_t Cash = 0;
    int32_t Gem = 0;
    // The clover reward, and the quest's slot in the daily draw.
    int32_t Token = 0;
    std::string Hotel;
};

// Saved state of one drawn daily quest; keeps its own copy of the record.
class DailyQuestData {
public:
    DailyQuestData() = default;
    DailyQuestData(const DailyQuestRecord& record, bool isClaimed, int progress)
        : QuestRecord(record), IsClaimed(isClaimed), QuestProgress(progress) {}

    DailyQuestRecord QuestRecord;
    bool IsClaimed = false;
    int32_t QuestProgress = 0;

    // A saved list: a JSON array of {"QuestRecord":{...},"IsClaimed":..,"QuestProgress":..}.
    // Reading ignores unknown members and keeps defaults for missing ones; none when the text is
    // not such a list.
    static std::string ListToJson(const std::vector<DailyQuestData>& list);
    static std::optional<std::vector<DailyQuestData>> ListFromJson(std::string_view text);
};

class ConfigDailyQuest : public Brisko::ConfigSystem::ConfigDataTable<DailyQuestRecord> {
public:
    void RebuildIndex() override;
    DailyQuestRecord* GetById(int id) const;
    DailyQuestRecord* GetByDescription(const std::string& description) const;
    DailyQuestRecord* GetByHotel(const std::string& hotel) const;
    // One quest per slot 1..NumberQuestPerDay, none of a description drawn earlier that day.
    std::vector<DailyQuestRecord*> GetRandomDailyQuestList(const Game::Config::GameConfig& config,
                                                           int hotel) const;
    // The world digit at the end of a Hotel text; 1 when there is none.
    static int GetHotelIndex(std::string_view hotel);
};

class OnboardingQuestRecord {
public:
    static constexpr std::string_view FullName = "Orl.Config.OnboardingQuestRecord";
    static const std::vector<Brisko::ConfigSystem::Column<OnboardingQuestRecord>>& Columns();

    int32_t QuestId = 0;
    std::string Description;
    int32_t Requirement = 0;
    int32_t Coin = 0;
    int32_t Gem = 0;
    int32_t Token = 0;
    int32_t Hotel = 0;
};

class OnboardingQuestData {
public:
    OnboardingQuestData() = default;
    OnboardingQuestData(const OnboardingQuestRecord& record, bool isClaimed, int progress)
        : QuestRecord(record), IsClaimed(isClaimed), QuestProgress(progress) {}

    bool IsClaimable() const { return QuestProgress == QuestRecord.Requirement; }

    OnboardingQuestRecord QuestRecord;
    bool IsClaimed = false;
    int32_t QuestProgress = 0;

    // The same saved-list form as DailyQuestData's.
    static std::string ListToJson(const std::vector<OnboardingQuestData>& list);
    static std::optional<std::vector<OnboardingQuestData>> ListFromJson(std::string_view text);
};

class ConfigOnboardingQuest : public Brisko::ConfigSystem::ConfigDataTable<OnboardingQuestRecord> {
public:
    void RebuildIndex() override;
    OnboardingQuestRecord* GetById(int id) const;
    OnboardingQuestRecord* GetByDescription(const std::string& description) const;
    // Fresh state (progress 0, not claimed) for each of the world's steps, in load order.
    std::vector<OnboardingQuestData> GetHotelOnboardingQuests(int hotel) const;
};

}  // namespace Orl::Config
