#pragma once
// The badge kinds raised across the game: a value above 0 means the badge is on.
#include <string>

namespace Game::UI {

enum class Notice : int {
    SkillTreeUpgradable = 1000,
    ShopRefreshCash = 1001,
    DailyQuestClaim = 1002,
    FundRewardChange = 1003,
    ShopRefreshDaily = 1004,
    PassLevelUp = 1005,
    LiveOpsReward = 1006,
    SEIWalletQuestClaim = 1007,
};

enum class NoticeIconType : int { New = 0, Warn = 1 };

}  // namespace Game::UI
