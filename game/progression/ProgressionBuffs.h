#pragma once
// The level's view of prestige and the skill tree: what the economy formulas and the characters
// read, answered by the real rules on the level in play.
#include "game/core/level/IPrestigeBuffs.h"
#include "game/core/level/ISkillBuffs.h"

namespace Game::Progression {

class PrestigeBuffs final : public IPrestigeBuffs {
public:
    // The row in force of the current world; 1 without the manager or a row.
    float CurrentWorldAdsMultiplier() const override;
    std::string_view ImplementationName() const override { return "PrestigeBuffs"; }
};

class SkillTreeBuffs final : public ISkillBuffs {
public:
    float CleanRadiusFactor() const override;
    float MoveSpdFactor() const override;
    float CleanSpdFactor() const override;
    float CashCollectRadiusFactor() const override;
    float NumTransferProduct() const override;
    float TipIncome() const override;
    std::string_view ImplementationName() const override { return "SkillTreeBuffs"; }
};

}  // namespace Game::Progression
