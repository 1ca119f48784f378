#pragma once
// Stands in for the skill tree until it is built: no skill is learnt, so every factor is 1 and the
// player carries no extra supplies.
#include "game/core/level/ISkillBuffs.h"

namespace Game {

class SkillTreeStandIn final : public ISkillBuffs {
public:
    float CleanRadiusFactor() const override { return 1.0f; }
    float MoveSpdFactor() const override { return 1.0f; }
    float CleanSpdFactor() const override { return 1.0f; }
    float CashCollectRadiusFactor() const override { return 1.0f; }
    float NumTransferProduct() const override { return 0.0f; }
    float TipIncome() const override { return 1.0f; }
    std::string_view ImplementationName() const override { return "SkillTreeStandIn"; }
    bool IsStandIn() const override { return true; }
};

}  // namespace Game
