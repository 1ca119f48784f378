#pragma once
// The fund's editor asset: ladder rows, reward items, whether no-ads and a skin come with the paid
// tracks, and the skin's template. Nothing reads it: the ladder comes from the fund table and the
// ticket contents from the shop table; it is kept so that assets naming it still load.
#include <vector>

#include "game/core/config/ConfigFund.h"
#include "game/core/data/OrlItem.h"
#include "platform/engine/ResourceRef.h"

namespace Game::Shop {

struct MoorvaleFundConfig {
    std::vector<Orl::Config::FundPackLevel> FundPackLevels;
    std::vector<Orl::OrlItem> RewardItems;
    bool NoADIncluded = false;
    bool SkinIncluded = false;
    Platform::TemplateRef SkinPrefab;
};

}  // namespace Game::Shop
