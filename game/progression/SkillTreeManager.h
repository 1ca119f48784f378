#pragma once
// The skill tree: one global ladder of levels bought with clover. The saved level picks a row of the
// skill-tree table, and the row's cumulative figures become the buffs the level reads at the moment
// it uses them, so a level bought takes effect at once.
#include <string>
#include <utility>

#include "game/core/config/ConfigSkillTree.h"
#include "kit/utils/ManualSingletonMono.h"

namespace Game::Progression {

enum class SkillTreeUpgrade : int {
    HotelIncome = 0,
    MoveSpd = 1,
    NumTransferProduct = 2,
    CashCollectRadius = 3,
    TipIncome = 4,
    CleanSpd = 5,
    CleanRadius = 6,
    None = 9999,
};

class SkillTreeManager : public Dask::Utils::ManualSingletonMono<SkillTreeManager> {
public:
    // The buff at the saved level of the level in play (level 1 with none).
    float GetBuffValue(SkillTreeUpgrade type) const;
    std::string GetBuffDescription(SkillTreeUpgrade type) const;
    // The level's "type_value" split in two; (None, 0) when it does not hold two numbers.
    std::pair<SkillTreeUpgrade, int> GetSkillUpgrade(int level) const;

    // The same rules on any table and level, for the level's seam and for tests. A level without a
    // row gives every buff its neutral value.
    static float BuffValueAt(const Orl::Config::ConfigSkillTree& table, int level, SkillTreeUpgrade type);
    static std::pair<SkillTreeUpgrade, int> ParseUpgrade(const std::string& text);
    // The saved level of the level in play, 1 with none.
    static int SavedLevel();
};

}  // namespace Game::Progression
