#pragma once
// One entry of the wallet event's leaderboard (also the player's own-rank row): badge, rank,
// the player's id and score.
#include "game/web3/SEIEventLeaderboard.h"
#include "platform/async/Routine.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game::Web3 {

class UISEITaskPopup;

class UISEIWalletEventLeaderboardRow : public Platform::MonoBehaviour {
public:
    static constexpr int kMaxBadge = 5;

    void VisitFields(Platform::FieldVisitor& v) override;
    void SetPopup(UISEITaskPopup* popup);
    void SetItemData(const SEIEventLeaderboardEntry& entry, bool isSelf, bool isBottom);
    // Follows where the player's own row sits in the list and shows the bottom marker while that
    // row is scrolled out of sight below; runs until the row is set up again or goes.
    Platform::Async::Routine UpdatePlayerRankingUI();
    static constexpr float kTrackingSeconds = 0.2f;

    // The badge number of a rank (1 is first).
    static int BadgeOf(int rank);
    Platform::UI::Text* Rank() const { return _txtRank.Get(); }
    Platform::UI::Text* Name() const { return _txtName.Get(); }
    Platform::UI::Text* Score() const { return _txtScore.Get(); }
    const std::string& BadgePath() const { return _badgePath; }
    bool IsTracking() const { return _trackRoutine.IsRunning(); }

    // Whether the marker shows for the popup's tracked position: the player's row lies below it.
    static bool BelowMarker(float posYCurrentRank, float markerY) { return posYCurrentRank < markerY; }

private:
    void ShowBottomMarker();

    Platform::Handle<UISEITaskPopup> _popup;
    Platform::Handle<Platform::UI::Text> _txtRank, _txtName, _txtScore;
    Platform::Handle<Platform::UI::Image> _imgBadge, _imgIcon;
    Platform::Handle<Platform::UI::RectTransform> _viewPort, _content, _transPlayerLeaderboardRankBottom;
    SEIEventLeaderboardEntry _data;
    Platform::Async::Coroutine _trackRoutine;
    bool _isSelf = false;
    std::string _badgePath;
};

}  // namespace Game::Web3
