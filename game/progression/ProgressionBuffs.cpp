#include "game/progression/ProgressionBuffs.h"

#include "game/core/config/ConfigManager.h"
#include "game/progression/PrestigeManager.h"
#include "game/progression/SkillTreeManager.h"

namespace Game::Progression {

namespace {

// Read from the table and the saved level directly, so the level gets its buffs whether or not the
// start-up scene's manager exists (unit fixtures build levels without it).
float Buff(SkillTreeUpgrade type) {
    return SkillTreeManager::BuffValueAt(Orl::Config::ConfigManager::ConfigSkillTree,
                                         SkillTreeManager::SavedLevel(), type);
}

}  // namespace

float PrestigeBuffs::CurrentWorldAdsMultiplier() const {
    const auto* prestige = PrestigeManager::Registered();
    return prestige ? prestige->GetCurrentWorldAdsMultiplier() : 1.0f;
}

float SkillTreeBuffs::CleanRadiusFactor() const {
    return Buff(SkillTreeUpgrade::CleanRadius);
}
float SkillTreeBuffs::MoveSpdFactor() const {
    return Buff(SkillTreeUpgrade::MoveSpd);
}
float SkillTreeBuffs::CleanSpdFactor() const {
    return Buff(SkillTreeUpgrade::CleanSpd);
}
float SkillTreeBuffs::CashCollectRadiusFactor() const {
    return Buff(SkillTreeUpgrade::CashCollectRadius);
}
float SkillTreeBuffs::NumTransferProduct() const {
    return Buff(SkillTreeUpgrade::NumTransferProduct);
}
float SkillTreeBuffs::TipIncome() const {
    return Buff(SkillTreeUpgrade::TipIncome);
}

}  // namespace Game::Progression
