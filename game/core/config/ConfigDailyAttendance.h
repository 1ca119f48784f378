#pragma once
// The daily-attendance tables: the rewards of each day of each week, and the milestones.
#include <functional>

#include "game/core/config/ConfigDataTable.h"
#include "game/core/config/IShopCashPrices.h"
#include "kit/core/seams/Seam.h"

namespace Orl::Config {

// The shop's lowest and highest current cash prices, the bases of the attendance cash formulas.
class AttendanceCashBase {
public:
    static Dask::Core::Seam<IShopCashPrices> ShopPrices;
    static int Lowest();
    static int Highest();
};

// "Lowest 1.5" or "Highest 2" (double quotes around it allowed): factor x base, truncated; 0 for
// another base word or a factor that is not a number.
int ComputeAttendanceCash(std::string_view formula, const std::function<int()>& lowest,
                          const std::function<int()>& highest);

class DailyAttendanceRewardRecord {
public:
    static constexpr std::string_view FullName = "Orl.Config.DailyAttendanceRewardRecord";
    static const std::vector<Brisko::ConfigSystem::Column<DailyAttendanceRewardRecord>>& Columns();

    int32_t Day = 0;
    std::string Cash;
    int32_t Token = 0;
    int32_t Gem = 0;
    int32_t BuffSpd = 0;

    int GetCashAmount() const;
};

class ConfigDailyAttendanceRewards
    : public Brisko::ConfigSystem::ConfigDataTable<DailyAttendanceRewardRecord> {
public:
    void RebuildIndex() override;
    const std::vector<DailyAttendanceRewardRecord*>* GetListByDay(int day) const;
    // Day 1..7's record at position week. A day with too few records is left out (and logged).
    std::vector<DailyAttendanceRewardRecord*> GetWeeklyRewardRecords(int week) const;
};

class DailyAttendanceMilestoneRecord {
public:
    static constexpr std::string_view FullName = "Orl.Config.DailyAttendanceMilestoneRecord";
    static const std::vector<Brisko::ConfigSystem::Column<DailyAttendanceMilestoneRecord>>& Columns();

    int32_t Milestones = 0;
    std::string Cash;
    int32_t Token = 0;
    int32_t Gem = 0;
    int32_t Skin = 0;
    int32_t MultiCash = 0;

    int GetCashAmount() const;
};

class ConfigDailyAttendanceMilestone
    : public Brisko::ConfigSystem::ConfigDataTable<DailyAttendanceMilestoneRecord> {
public:
    void RebuildIndex() override;
    // The record at that position in load order, or null.
    DailyAttendanceMilestoneRecord* GetMilstone(int position) const;
};

}  // namespace Orl::Config
