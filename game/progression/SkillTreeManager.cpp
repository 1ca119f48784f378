/*
 * Answers what the skill tree grants at a level, reading the configuration table and the saved
 * level anew on each call. There are two routes: BuffValueAt turns a row's cumulative columns into
 * the value in force, while GetSkillUpgrade parses a row's Upgrade text into what that one level
 * adds. BuffValueAt and SavedLevel are static so that buffs can be read with no manager in the
 * scene.
 */
#include "game/progression/SkillTreeManager.h"

#include <charconv>

#include "game/core/config/ConfigManager.h"
#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "kit/localization/TextLocalizer.h"
#include "platform/engine/GameObject.h"

namespace Game::Progression {

REGISTER_COMPONENT(SkillTreeManager);

namespace {

// A cumulative percent in whole hundreds, plus the base 1: 0..99 give 1, 100..199 give 2.
float PercentBuff(int cumulative) {
    // The division is done on integers, so part of a hundred is lost: 250 gives 3, not 3.5.
    return static_cast<float>(cumulative / 100 + 1);
}

// Succeeds only if the whole text is a number that fits: "12a" stops early and fails. `out` may
// already have been written by then, so use it only when this returns true.
bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    const auto* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

}  // namespace

// Level 1 stands in when no level is loaded, so callers need no check of their own.
int SkillTreeManager::SavedLevel() {
    const auto* gm = Orl::OrlUtil::Level->CurrentGameManager();
    return gm && gm->Model ? gm->Model->LoadSkillTreeLvl() : 1;
}

float SkillTreeManager::BuffValueAt(const Orl::Config::ConfigSkillTree& table, int level,
                                    SkillTreeUpgrade type) {
    const auto* row = table.GetByLevel(level);
    // A level without a row must change nothing: 0 for the buff that is added, 1 for those that
    // multiply.
    if (!row) return type == SkillTreeUpgrade::NumTransferProduct ? 0.0f : 1.0f;
    switch (type) {
        case SkillTreeUpgrade::NumTransferProduct:
            return static_cast<float>(row->CumTransferProduct);
        case SkillTreeUpgrade::HotelIncome:
            return PercentBuff(row->CumIncome);
        case SkillTreeUpgrade::MoveSpd:
            return PercentBuff(row->CumSpd);
        case SkillTreeUpgrade::CashCollectRadius:
            return PercentBuff(row->CumCashCollectRadius);
        case SkillTreeUpgrade::TipIncome:
            return PercentBuff(row->CumTipIncome);
        case SkillTreeUpgrade::CleanSpd:
            return PercentBuff(row->CumCleanSpd);
        case SkillTreeUpgrade::CleanRadius:
            return PercentBuff(row->CumCleanRadius);
        default:
            // Reached only when the row exists but the type has no column; with no row, the same
            // type gives 1.
            return -1.0f;
    }
}

float SkillTreeManager::GetBuffValue(SkillTreeUpgrade type) const {
    return BuffValueAt(Orl::Config::ConfigManager::ConfigSkillTree, SavedLevel(), type);
}

std::string SkillTreeManager::GetBuffDescription(SkillTreeUpgrade type) const {
    const char* key = nullptr;
    switch (type) {
        case SkillTreeUpgrade::HotelIncome:
            key = "txtHotelIncome";
            break;
        case SkillTreeUpgrade::MoveSpd:
            key = "txtMoveSpd";
            break;
        case SkillTreeUpgrade::NumTransferProduct:
            key = "txtTransferProd";
            break;
        case SkillTreeUpgrade::CashCollectRadius:
            key = "txtCoinRad";
            break;
        case SkillTreeUpgrade::TipIncome:
            key = "txtTipIncome";
            break;
        case SkillTreeUpgrade::CleanSpd:
            key = "txtCleanSpd";
            break;
        case SkillTreeUpgrade::CleanRadius:
            key = "txtCleanRad";
            break;
        default:
            // Leaves before the lookup, so a null key never reaches the localizer.
            return {};
    }
    return Dask::Localization::TextLocalizer::GetString(key,
                                                        Dask::Localization::LocalizationCategory::SkillTree);
}

// "3_10_5" gives type 3 and amount 10. "3" has no separator and "_10" has an empty type, so both
// give None and 0.
std::pair<SkillTreeUpgrade, int> SkillTreeManager::ParseUpgrade(const std::string& text) {
    // The first two parts between "_" count; anything after them is ignored.
    const std::string_view all(text);
    const auto cut = all.find('_');
    if (cut == std::string_view::npos) return {SkillTreeUpgrade::None, 0};
    const auto rest = all.substr(cut + 1);
    int type = 0;
    int amount = 0;
    if (!ParseInt(all.substr(0, cut), type) || !ParseInt(rest.substr(0, rest.find('_')), amount))
        return {SkillTreeUpgrade::None, 0};
    // The number is not checked against the enum, so users of the result must handle unlisted
    // values, as the default cases above and SkillTreeItem's range test do.
    return {static_cast<SkillTreeUpgrade>(type), amount};
}

// An unknown level and an unreadable Upgrade text give the same result, None with 0, so a caller
// cannot tell them apart.
std::pair<SkillTreeUpgrade, int> SkillTreeManager::GetSkillUpgrade(int level) const {
    const auto* row = Orl::Config::ConfigManager::ConfigSkillTree.GetByLevel(level);
    return row ? ParseUpgrade(row->Upgrade) : std::pair{SkillTreeUpgrade::None, 0};
}

}  // namespace Game::Progression
