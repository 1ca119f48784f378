/*
 * Fills one row of a reward list: SetItemData picks the badge from the upper rank, writes the rank
 * range and hands the reward string to the list.
 */
#include "game/web3/UILeaderboardRewardItem.h"

#include <algorithm>

#include "game/core/config/OrlDefine.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::Web3 {

REGISTER_COMPONENT(UILeaderboardRewardItem);

void UILeaderboardRewardItem::VisitFields(Platform::FieldVisitor& v) {
    Platform::MonoBehaviour::VisitFields(v);
    v.Field("_txtRanking", _txtRanking).Field("_listRewards", _listRewards).Field("_imgBadge", _imgBadge);
}

// Positions 4 and 10 give "4 - 10"; 3 and 3 give "3".
std::string UILeaderboardRewardItem::RankingText(int upperPos, int lowerPos) {
    if (upperPos < lowerPos) return std::to_string(upperPos) + " - " + std::to_string(lowerPos);
    return std::to_string(upperPos);
}

void UILeaderboardRewardItem::SetItemData(int upperPos, int lowerPos, const std::string& reward) {
    // Ranks past the last badge share it: with kMaxBadge at 8, rank 20 shows badge 8, and a rank
    // below 1 shows badge 1.
    _badgePath =
        std::string(Orl::OrlDefine::IconBadgePath) + std::to_string(std::clamp(upperPos, 1, kMaxBadge));
    if (auto* badge = _imgBadge.Get()) badge->SetSpritePath(_badgePath);
    if (auto* t = _txtRanking.Get()) t->SetText(RankingText(upperPos, lowerPos));
    if (auto* list = _listRewards.Get()) list->Setup(reward);
}

}  // namespace Game::Web3
