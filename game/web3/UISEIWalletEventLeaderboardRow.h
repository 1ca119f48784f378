#pragma once
// One entry of the wallet event's leaderboard (also the player's own-rank row): badge, rank,
// the player's id and score.
#include "platform/backend/BackendTypes.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::Web3 {

class UISEIWalletEventLeaderboardRow : public Platform::MonoBehaviour {
public:
    static constexpr int kMaxBadge = 5;

    void VisitFields(Platform::FieldVisitor& v) override;
    void SetItemData(const Platform::Backend::LeaderboardEntry& entry, bool isSelf, bool isBottom);

    // The rank shown for an entry (1 is first) and its badge number.
    static int RankOf(const Platform::Backend::LeaderboardEntry& entry);
    static int BadgeOf(int rank);
    Platform::UI::Text* Rank() const { return _txtRank.Get(); }
    Platform::UI::Text* Name() const { return _txtName.Get(); }
    Platform::UI::Text* Score() const { return _txtScore.Get(); }
    const std::string& BadgePath() const { return _badgePath; }

private:
    Platform::Handle<Platform::UI::Text> _txtRank, _txtName, _txtScore;
    Platform::Handle<Platform::UI::Image> _imgBadge, _imgIcon;
    Platform::Backend::LeaderboardEntry _data;
    bool _isSelf = false;
    std::string _badgePath;
};

}  // namespace Game::Web3
