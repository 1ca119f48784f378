/*
 * Evaluates the cash formulas of attendance rewards and looks up reward and milestone rows. A row
 * keeps its formula as text, and GetCashAmount works it out on each call from the prices
 * AttendanceCashBase reads through the shared ShopPrices seam, so callers should not expect a
 * fixed amount. Lookup by day needs the index from RebuildIndex; milestones are taken by position
 * without it.
 */
#include "game/core/config/ConfigDailyAttendance.h"

#include <cmath>

#include "game/core/config/ShopCashPricesStandIn.h"

namespace Orl::Config {

using Brisko::ConfigSystem::Column;
using Brisko::ConfigSystem::MakeColumn;

Dask::Core::Seam<IShopCashPrices> AttendanceCashBase::ShopPrices{
    "AttendanceCashBase::ShopPrices", [] { return std::make_shared<ShopCashPricesStandIn>(); }};

int AttendanceCashBase::Lowest() {
    return ShopPrices->Lowest();
}
int AttendanceCashBase::Highest() {
    return ShopPrices->Highest();
}

int ComputeAttendanceCash(std::string_view formula, const std::function<int()>& lowest,
                          const std::function<int()>& highest) {
    while (!formula.empty() && formula.front() == '"') formula.remove_prefix(1);
    while (!formula.empty() && formula.back() == '"') formula.remove_suffix(1);
    // The first piece is the base word and the last the factor, so extra spaces between them do no
    // harm. The split has to give at least one piece even for an empty formula, as front() and
    // back() rely on it.
    const auto pieces = Brisko::ConfigSystem::Detail::SplitKeepEmpty(formula, ' ');
    const std::string_view base = pieces.front();
    // An empty cell ends here with 0 and no log entry.
    if (base != "Lowest" && base != "Highest") return 0;
    // A decimal point only, whatever the locale.
    const auto factor = Brisko::ConfigSystem::Cell::ToFloat(pieces.back());
    // ToFloat drops commas as thousands separators and would read "1,5" as 15, so a factor with a
    // comma is refused.
    if (!factor || pieces.back().find(',') != std::string_view::npos) {
        Platform::Debug::LogError("Attendance cash formula without a number: " + std::string(formula));
        return 0;
    }
    // The price is fetched after both checks, and just the one needed. "Lowest 1.5" with a lowest
    // price of 333 gives 499.5, returned as 499.
    const float amount = *factor * static_cast<float>(base == "Lowest" ? lowest() : highest());
    // 2147483648 is one past the largest int; casting such a float would be undefined, so the
    // result is 0.
    if (!std::isfinite(amount) || std::fabs(amount) >= 2147483648.0f) return 0;
    return static_cast<int>(amount);
}

const std::vector<Column<DailyAttendanceRewardRecord>>& DailyAttendanceRewardRecord::Columns() {
    using R = DailyAttendanceRewardRecord;
    static const std::vector<Column<R>> columns{
        MakeColumn("Day", &R::Day), MakeColumn("Cash", &R::Cash),       MakeColumn("Token", &R::Token),
        MakeColumn("Gem", &R::Gem), MakeColumn("BuffSpd", &R::BuffSpd),
    };
    return columns;
}

int DailyAttendanceRewardRecord::GetCashAmount() const {
    return ComputeAttendanceCash(Cash, AttendanceCashBase::Lowest, AttendanceCashBase::Highest);
}

void ConfigDailyAttendanceRewards::RebuildIndex() {
    // GetListByDay asks for this index by the same column name and key type, so change them
    // together.
    RebuildIndexByField<int32_t>("Day", true);
}

const std::vector<DailyAttendanceRewardRecord*>* ConfigDailyAttendanceRewards::GetListByDay(int day) const {
    return GetRecordsByIndex<int32_t>("Day", day);
}

std::vector<DailyAttendanceRewardRecord*> ConfigDailyAttendanceRewards::GetWeeklyRewardRecords(
    int week) const {
    std::vector<DailyAttendanceRewardRecord*> days;
    for (int day = 1; day <= 7; ++day) {
        const auto* list = GetListByDay(day);
        // week is a zero-based position in the day's list: week 0 takes the first row of each day.
        if (!list || week < 0 || static_cast<std::size_t>(week) >= list->size()) {
            Platform::Debug::LogError("[ConfigDailyAttendanceRewards] day " + std::to_string(day) +
                                      " has no reward for week " + std::to_string(week));
            // A skipped day shortens the result, so positions do not identify days: without day 3,
            // entry 2 holds day 4. Use the record's Day field.
            continue;
        }
        days.push_back((*list)[static_cast<std::size_t>(week)]);
    }
    return days;
}

const std::vector<Column<DailyAttendanceMilestoneRecord>>& DailyAttendanceMilestoneRecord::Columns() {
    using R = DailyAttendanceMilestoneRecord;
    static const std::vector<Column<R>> columns{
        MakeColumn("Milestones", &R::Milestones),
        MakeColumn("Cash", &R::Cash),
        MakeColumn("Token", &R::Token),
        MakeColumn("Gem", &R::Gem),
        MakeColumn("Skin", &R::Skin),
        MakeColumn("MultiCash", &R::MultiCash),
    };
    return columns;
}

int DailyAttendanceMilestoneRecord::GetCashAmount() const {
    return ComputeAttendanceCash(Cash, AttendanceCashBase::Lowest, AttendanceCashBase::Highest);
}

void ConfigDailyAttendanceMilestone::RebuildIndex() {
    RebuildIndexByField<int32_t>("Milestones", false);
}

DailyAttendanceMilestoneRecord* ConfigDailyAttendanceMilestone::GetMilstone(int position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= Records().size()) return nullptr;
    // Points into the table's own records, so the pointer stops being valid once they are
    // replaced.
    return &Records()[static_cast<std::size_t>(position)];
}

}  // namespace Orl::Config
