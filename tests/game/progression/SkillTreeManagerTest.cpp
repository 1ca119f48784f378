// The skill tree's buffs in whole hundreds of their cumulative percent, the carried extra as is, and
// the upgrade text of a level read as two numbers or as nothing at all.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/core/config/ConfigManager.h"
#include "game/core/config/ConfigSkillTree.h"
#include "game/progression/SkillTreeManager.h"
#include "game/progression/UISkillTreePopup.h"
#include "kit/localization/TextLocalizer.h"

using Game::Progression::SkillTreeManager;
using Game::Progression::SkillTreeUpgrade;

namespace {

// Level 1 at zero; level 2 just short of doubling; level 3 exactly at it; level 4 past 199.
void Fill(Orl::Config::ConfigSkillTree& table) {
    table.LoadFromString(
        "Level\tRequirementPoint\tCumPoint\tCumIncome\tCumSpd\tCumTransferProduct\tCumCashCollectRadius\t"
        "CumTipIncome\tCumCleanSpd\tCumCleanRadius\tUpgrade\n"
        "1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t9999_0\n"
        "2\t3\t3\t99\t50\t1\t99\t99\t99\t99\t0_5\n"
        "3\t5\t8\t100\t100\t2\t100\t100\t100\t100\t1_5\n"
        "4\t7\t15\t250\t199\t3\t200\t300\t101\t199\t2_1\n");
}

TEST(SkillTreeBuffs, PercentBuffsMoveInWholeStepsAndCarryCountsItems) {
    Orl::Config::ConfigSkillTree table;
    Fill(table);
    struct Case {
        int level;
        float income, spd, carry, cash, tip, cleanSpd, cleanRadius;
    };
    for (const Case& c : {Case{1, 1, 1, 0, 1, 1, 1, 1}, Case{2, 1, 1, 1, 1, 1, 1, 1},
                          Case{3, 2, 2, 2, 2, 2, 2, 2}, Case{4, 3, 2, 3, 3, 4, 2, 2}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        auto at = [&](SkillTreeUpgrade t) { return SkillTreeManager::BuffValueAt(table, c.level, t); };
        EXPECT_EQ(at(SkillTreeUpgrade::HotelIncome), c.income);
        EXPECT_EQ(at(SkillTreeUpgrade::MoveSpd), c.spd);
        EXPECT_EQ(at(SkillTreeUpgrade::NumTransferProduct), c.carry);
        EXPECT_EQ(at(SkillTreeUpgrade::CashCollectRadius), c.cash);
        EXPECT_EQ(at(SkillTreeUpgrade::TipIncome), c.tip);
        EXPECT_EQ(at(SkillTreeUpgrade::CleanSpd), c.cleanSpd);
        EXPECT_EQ(at(SkillTreeUpgrade::CleanRadius), c.cleanRadius);
        EXPECT_EQ(at(SkillTreeUpgrade::None), -1.0f);
    }
    // A level the table lacks leaves the player as a fresh one.
    EXPECT_EQ(SkillTreeManager::BuffValueAt(table, 99, SkillTreeUpgrade::MoveSpd), 1.0f);
    EXPECT_EQ(SkillTreeManager::BuffValueAt(table, 99, SkillTreeUpgrade::NumTransferProduct), 0.0f);
}

TEST(SkillTreeBuffs, UpgradeTextsAreTwoWholeNumbersOrNone) {
    using P = std::pair<SkillTreeUpgrade, int>;
    const P none{SkillTreeUpgrade::None, 0};
    for (const auto& [text, want] : {std::pair<std::string, P>{"0_5", {SkillTreeUpgrade::HotelIncome, 5}},
                                     {"2_1", {SkillTreeUpgrade::NumTransferProduct, 1}},
                                     {"6_15_7", {SkillTreeUpgrade::CleanRadius, 15}},
                                     {"9999_0", {SkillTreeUpgrade::None, 0}},
                                     {"", none},
                                     {"3", none},
                                     {"3_", none},
                                     {"_3", none},
                                     {"x_3", none},
                                     {"3_y", none}}) {
        EXPECT_EQ(SkillTreeManager::ParseUpgrade(text), want) << '"' << text << '"';
    }
}

// "Free" is shown only for a level that costs nothing: a first level with a price shows the price
// it charges, as every other level does.
TEST(SkillTreeCloverText, FreeOnlyWhenTheNextLevelCostsNothing) {
    using Dask::Localization::LocalizationCategory;
    using Dask::Localization::TextLocalizer;
    using Game::Progression::UISkillTreePopup;
    auto& table = Orl::Config::ConfigManager::ConfigSkillTree;
    const std::string free = TextLocalizer::GetString("txtFree", LocalizationCategory::NONE);
    const std::string max = TextLocalizer::GetString("txtMax", LocalizationCategory::NONE);
    Orl::Config::ConfigManager::Clear();
    Fill(table);  // level 2 costs 3, level 3 costs 5, level 4 is the last
    EXPECT_EQ(UISkillTreePopup::CloverText(1, 10), "10/3");
    EXPECT_EQ(UISkillTreePopup::CloverText(1, 2), "<color=red>2</color>/3");
    EXPECT_EQ(UISkillTreePopup::CloverText(2, 5), "5/5");
    EXPECT_EQ(UISkillTreePopup::CloverText(4, 99), max);
    Orl::Config::ConfigManager::Clear();
    table.LoadFromString(
        "Level\tRequirementPoint\tCumPoint\tCumIncome\tCumSpd\tCumTransferProduct\tCumCashCollectRadius\t"
        "CumTipIncome\tCumCleanSpd\tCumCleanRadius\tUpgrade\n"
        "1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t9999_0\n"
        "2\t0\t0\t99\t50\t1\t99\t99\t99\t99\t0_5\n"
        "3\t4\t4\t100\t100\t2\t100\t100\t100\t100\t1_5\n");
    EXPECT_EQ(UISkillTreePopup::CloverText(1, 0), free);
    EXPECT_EQ(UISkillTreePopup::CloverText(2, 0), "<color=red>0</color>/4");
    Orl::Config::ConfigManager::Clear();
}

}  // namespace
