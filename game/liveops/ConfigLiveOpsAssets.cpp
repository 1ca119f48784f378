/*
 * Builds the asset sets of the known event themes on the first lookup and finds them by mascot.
 */
#include "game/liveops/ConfigLiveOpsAssets.h"

#include <array>

namespace Game::LiveOps {

namespace {

// The name goes only into the catching object's sprite and model and into the title and
// description keys; the rest is shared by the themes. Fields not set here stay empty.
ConfigLiveOpsAssets Theme(const std::string& name) {
    ConfigLiveOpsAssets a;
    a.LiveOpsItemSprite1 = "Sprites/IconLiveOps/Icon_Poison";
    a.LiveOpsItemSprite2 = "Sprites/IconLiveOps/Icon_Chemical";
    a.LiveOpsPointSprite = "Sprites/IconLiveOps/Icon_CleanPoint";
    a.LiveOpsCatchingObjectSprite = "Sprites/IconLiveOps/Icon_Bug_" + name;
    a.LiveOpsAdsRewardModel = "Prefab/LiveOps/PoisonBonus";
    a.LiveOpsCatchingObjectModel = "Prefab/LiveOps/Bug_" + name;
    a.LiveOpsTitleKey = "txtLiveOpsTitle_" + name;
    a.LiveOpsDescriptionKey = "txtLiveOpsDescription_" + name;
    a.LiveOpsBonusAdsItem1Key = "txtBonusLiveOpsItem1";
    a.LiveOpsOfferTitleKey = "txtLiveOpsOfferTitle";
    a.LoveOpsOfferDesckey = "txtLiveOpsOfferDescription";
    return a;
}

}  // namespace

const ConfigLiveOpsAssets* KnownLiveOpsAssets(LiveOpsMascot mascot) {
    // One entry per mascot member; the names are compiled in, so title data cannot point the
    // loader anywhere else.
    static const std::array<ConfigLiveOpsAssets, 6> kThemes = {
        Theme("Mouse"), Theme("HLW"), Theme("Xmas"), Theme("NewYear"), Theme("LNY"), Theme("Valentine")};
    const int i = static_cast<int>(mascot);
    // Mascot value 1 gives index 0 and value 6 index 5; 0 and 7 fall outside and give null.
    if (i < 1 || i > static_cast<int>(kThemes.size())) return nullptr;
    return &kThemes[static_cast<size_t>(i - 1)];
}

}  // namespace Game::LiveOps
