#pragma once
// The asset set of one event theme: sprites (resource paths), object templates and text keys.
// Sets come from a fixed table of the mascots this build knows (KnownLiveOpsAssets); title data
// only names a mascot, never a path.
#include <string>

#include "game/liveops/LiveOpsMascot.h"

namespace Game::LiveOps {

struct ConfigLiveOpsAssets {
    std::string LiveOpsItemSprite1;  // poison
    std::string LiveOpsItemSprite2;  // chemicals
    std::string LiveOpsPointSprite;  // clean points
    std::string LiveOpsCatchingObjectSprite;
    std::string LiveOpsMainBg;
    std::string LiveOpsOfferBg;
    std::string LiveOpsGuide;
    std::string LiveOpsRewardTheme;
    std::string LiveOpsRewardBg;
    std::string LiveOpsAdsRewardModel;
    std::string LiveOpsCatchingObjectModel;
    std::string LiveOpsCatchingEffectTemplate;
    std::string LiveOpsCapturedEffectTemplate;
    std::string LiveOpsTitleKey;
    std::string LiveOpsDescriptionKey;
    std::string LiveOpsBonusAdsItem1Key;
    std::string LiveOpsOfferTitleKey;
    std::string LoveOpsOfferDesckey;
};

// The asset set of a mascot this build ships, or none (None, or a theme without assets).
const ConfigLiveOpsAssets* KnownLiveOpsAssets(LiveOpsMascot mascot);

}  // namespace Game::LiveOps
