/*
 * Fills one leaderboard row and, when that row is the player's own inside the scrolling list,
 * keeps track of where it sits. SetItemData writes the texts and badge, then may start a routine
 * that stores the row's position in the popup. That stored position decides whether the bottom
 * marker shows, so SetPopup has to come before SetItemData for tracking to have any effect.
 */
#include "game/web3/UISEIWalletEventLeaderboardRow.h"

#include <algorithm>
#include <sstream>

#include "game/core/config/OrlDefine.h"
#include "game/web3/UISEITaskPopup.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Web3 {

REGISTER_COMPONENT(UISEIWalletEventLeaderboardRow);

void UISEIWalletEventLeaderboardRow::VisitFields(Platform::FieldVisitor& v) {
    Platform::MonoBehaviour::VisitFields(v);
    v.Field("_txtRank", _txtRank).Field("_txtName", _txtName).Field("_txtScore", _txtScore);
    v.Field("_imgBadge", _imgBadge).Field("_imgIcon", _imgIcon);
    v.Field("_viewPort", _viewPort)
        .Field("_content", _content)
        .Field("_transPlayerLeaderboardRankBottom", _transPlayerLeaderboardRankBottom);
}

void UISEIWalletEventLeaderboardRow::SetPopup(UISEITaskPopup* popup) {
    _popup = Platform::Handle<UISEITaskPopup>(popup);
}

void UISEIWalletEventLeaderboardRow::ShowBottomMarker() {
    auto* marker = _transPlayerLeaderboardRankBottom.Get();
    auto* popup = _popup.Get();
    if (!marker || !popup) return;
    marker->gameObject()->SetActive(BelowMarker(popup->PosYCurrentRank(), marker->anchoredPosition().y));
}

// Runs until stopped, looking the handles up again on each pass. The position is scroll offset
// plus row offset plus viewport height: 300 + (-500) + 600 stores 400.
Platform::Async::Routine UISEIWalletEventLeaderboardRow::UpdatePlayerRankingUI() {
    while (true) {
        auto* popup = _popup.Get();
        auto* content = _content.Get();
        auto* view = _viewPort.Get();
        auto* self = dynamic_cast<Platform::UI::RectTransform*>(transform());
        if (popup && content && view && self)
            popup->SetPosYCurrentRank(content->anchoredPosition().y + self->anchoredPosition().y +
                                      view->rect().height);
        ShowBottomMarker();
        co_await Platform::Async::WaitForSeconds(kTrackingSeconds);
    }
}

// Ranks past the last badge share it, and a rank of 0 or less gets badge 1.
int UISEIWalletEventLeaderboardRow::BadgeOf(int rank) {
    return std::clamp(rank, 1, kMaxBadge);
}

void UISEIWalletEventLeaderboardRow::SetItemData(const SEIEventLeaderboardEntry& entry, bool isSelf,
                                                 bool isBottom) {
    _data = entry;
    _isSelf = isSelf;
    const int rank = entry.Rank;
    if (auto* icon = _imgIcon.Get()) icon->SetSpritePath(std::string(Orl::OrlDefine::IconSkinPath) + "0");
    _badgePath = std::string(Orl::OrlDefine::IconBadgePath) + std::to_string(BadgeOf(rank));
    if (auto* badge = _imgBadge.Get()) badge->SetSpritePath(_badgePath);
    if (auto* t = _txtRank.Get()) t->SetText(std::to_string(rank));
    if (auto* t = _txtName.Get()) t->SetText(entry.Entity.Id);
    if (auto* t = _txtScore.Get()) {
        std::ostringstream score;
        score << entry.Points();
        t->SetText(score.str());
    }
    // A row bound again to another entry must not go on writing its position as the player's.
    if (_trackRoutine.IsRunning()) StopCoroutine(_trackRoutine);
    // This step can only turn the marker on; hiding it is left to ShowBottomMarker.
    auto* marker = _transPlayerLeaderboardRankBottom.Get();
    if (auto* popup = _popup.Get();
        marker && popup && BelowMarker(popup->PosYCurrentRank(), marker->anchoredPosition().y))
        marker->gameObject()->SetActive(true);
    // The bottom copy must not track, or it would overwrite the list row's position with its own.
    if (isSelf && !isBottom && isActiveAndEnabled()) _trackRoutine = StartCoroutine(UpdatePlayerRankingUI());
}

}  // namespace Game::Web3
