#pragma once
// Stands in for prestige's reset ladders until they are built: no world has a ladder row, so the
// ad multiplier of every world is 1.
#include "game/core/level/IPrestigeBuffs.h"

namespace Game {

class PrestigeStandIn final : public IPrestigeBuffs {
public:
    float CurrentWorldAdsMultiplier() const override { return 1.0f; }
    std::string_view ImplementationName() const override { return "PrestigeStandIn"; }
    bool IsStandIn() const override { return true; }
};

}  // namespace Game
