#pragma once
// One reward band of the wallet event: the rank range, its badge and the rewards.
#include <string>

#include "game/ui/UIListItem.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::Web3 {

class UILeaderboardRewardItem : public Platform::MonoBehaviour {
public:
    static constexpr int kMaxBadge = 8;

    void VisitFields(Platform::FieldVisitor& v) override;
    void SetItemData(int upperPos, int lowerPos, const std::string& reward);

    static std::string RankingText(int upperPos, int lowerPos);
    Platform::UI::Text* Ranking() const { return _txtRanking.Get(); }
    const std::string& BadgePath() const { return _badgePath; }

private:
    Platform::Handle<Platform::UI::Text> _txtRanking;
    Platform::Handle<Game::UI::UIListItem> _listRewards;
    Platform::Handle<Platform::UI::Image> _imgBadge;
    std::string _badgePath;
};

}  // namespace Game::Web3
