/*
 * Fills one leaderboard row and, for the player's own row in the list, tracks where it is
 * scrolled. SetItemData sets the texts, sprites, prize and background for a place, then starts the
 * position check if the row is the player's and not the pinned copy. Update runs CheckPosition at
 * intervals, which writes the row's height to the popup's posYCurrentRank and shows or hides the
 * pinned copy by it. Rows of one popup share that field, so SetItemData of another row reads what
 * the player's row last wrote.
 */
#include "game/liveops/LiveOpsLeaderboardItem.h"

#include <algorithm>

#include "game/liveops/LiveOpsManager.h"
#include "game/liveops/UILiveOpsRewards.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Time.h"

namespace Game::LiveOps {

REGISTER_COMPONENT(LiveOpsLeaderboardItem);

void LiveOpsLeaderboardItem::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_popup", _popup)
        .Field("_imgBadge", _imgBadge)
        .Field("_imgIcon", _imgIcon)
        .Field("_imgPrize", _imgPrize)
        .Field("_imgPoint", _imgPoint)
        .Field("_txtName", _txtName)
        .Field("_txtRecord", _txtRecord)
        .Field("_lstReward", _lstReward)
        .Field("_bgImg", _bgImg)
        .Field("_viewPort", _viewPort)
        .Field("_content", _content)
        .Field("_transPlayerLeaderboardRankBottom", _transPlayerLeaderboardRankBottom)
        .Field("_leaderBoardBg", _leaderBoardBg)
        .Field("_selfBg", _selfBg);
}

void LiveOpsLeaderboardItem::SetPopup(UILiveOpsRewards* popup) {
    _popup = Platform::Handle<UILiveOpsRewards>(popup);
}

Platform::GameObject* LiveOpsLeaderboardItem::Bottom() const {
    auto* rt = _transPlayerLeaderboardRankBottom.Get();
    return rt ? rt->gameObject() : nullptr;
}

void LiveOpsLeaderboardItem::SetItemData(int rank, int record, const std::string& name, bool isSelf,
                                         bool isBottom) {
    // Place 27 becomes 4 here, so the badge and prize paths, the backgrounds and the prize row
    // below all work with 1 to 4.
    rank = std::clamp(rank, 1, kLastShownPlace);
    _isSelf = isSelf;
    if (auto* t = _txtName.Get()) {
        // Other players chose these names: they are shown as they are, never read as markup.
        t->richText = false;
        t->SetText(name);
    }
    if (auto* t = _txtRecord.Get()) t->SetText(std::to_string(record));
    if (auto* img = _imgIcon.Get()) img->SetSpritePath("Sprites/IconSkin/Icon_Skin_0");
    if (auto* img = _imgBadge.Get())
        img->SetSpritePath("Sprites/IconLiveOps/Icon_Badge_" + std::to_string(rank));
    if (auto* img = _imgPrize.Get())
        img->SetSpritePath("Sprites/IconLiveOps/Icon_Leaderboard_Prize_" + std::to_string(rank));
    if (LiveOpsManager::IsInstanceValid())
        if (auto* img = _imgPoint.Get()) {
            const auto& sprite = LiveOpsManager::Instance()->LiveOpsAssets().LiveOpsPointSprite;
            if (!sprite.empty()) img->SetSpritePath(sprite);
        }
    // The first three places show a prize picture; the fourth look shows a row of items instead.
    if (auto* img = _imgPrize.Get()) img->gameObject()->SetActive(rank < kLastShownPlace);
    if (auto* row = _lstReward.Get()) {
        row->SetActive(rank == kLastShownPlace);
        if (rank == kLastShownPlace)
            UILiveOpsRewards::FillItemRow(row, UILiveOpsRewards::PrizesShownFor(rank, -1));
    }
    const auto& backgrounds = isSelf ? _selfBg : _leaderBoardBg;
    // Both lists are walked so that a reused row loses the background of its former use; place 2
    // of another player lights only entry 1 of _leaderBoardBg.
    for (auto* list : {&_selfBg, &_leaderBoardBg})
        for (size_t i = 0; i < list->size(); ++i)
            if (auto* o = (*list)[i].Get())
                o->SetActive(list == &backgrounds && static_cast<int>(i) == rank - 1);
    _positionCheck = false;
    auto* popup = _popup.Get();
    if (auto* bottom = _transPlayerLeaderboardRankBottom.Get(); bottom && popup)
        if (popup->posYCurrentRank < bottom->anchoredPosition().y) bottom->gameObject()->SetActive(true);
    if (isSelf && !isBottom) {
        _positionCheck = true;
        _positionWait = 0;
    }
}

void LiveOpsLeaderboardItem::Update() {
    if (!_positionCheck) return;
    // Unscaled time keeps the check going while the game's time scale is 0.
    _positionWait -= Platform::Time::unscaledDeltaTime();
    if (_positionWait > 0) return;
    _positionWait = 0.2f;
    CheckPosition();
}

void LiveOpsLeaderboardItem::CheckPosition() {
    auto* popup = _popup.Get();
    auto* content = _content.Get();
    auto* viewport = _viewPort.Get();
    auto* bottom = _transPlayerLeaderboardRankBottom.Get();
    auto* self = gameObject()->GetComponent<Platform::UI::RectTransform>();
    if (!popup || !content || !viewport || !bottom || !self) return;
    // With content at 100, the row at -500 and a viewport 400 high the sum is 0; a pinned copy at
    // 150 lies above that, so it is shown.
    popup->posYCurrentRank =
        content->anchoredPosition().y + self->anchoredPosition().y + viewport->rect().height;
    bottom->gameObject()->SetActive(popup->posYCurrentRank < bottom->anchoredPosition().y);
}

}  // namespace Game::LiveOps
