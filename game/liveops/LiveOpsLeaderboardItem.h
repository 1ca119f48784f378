#pragma once
// One row of the live event's leaderboard: rank badge, the player's picture, name and points, the
// prize of the place, and a background for the top three and the rest. The player's own row
// keeps the popup's pinned copy at the bottom shown while the row itself is scrolled out of view.
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game::LiveOps {

class UILiveOpsRewards;

class LiveOpsLeaderboardItem : public Platform::MonoBehaviour {
public:
    // Ranks from 4 down share one look and one prize list.
    static constexpr int kLastShownPlace = 4;

    void VisitFields(Platform::FieldVisitor& v) override;
    void Update() override;

    void SetPopup(UILiveOpsRewards* popup);
    void SetItemData(int rank, int record, const std::string& name, bool isSelf, bool isBottom);

    bool IsSelf() const { return _isSelf; }
    Platform::UI::Text* NameText() const { return _txtName.Get(); }
    Platform::UI::Text* RecordText() const { return _txtRecord.Get(); }
    Platform::GameObject* Bottom() const;

private:
    void CheckPosition();

    Platform::Handle<UILiveOpsRewards> _popup;
    Platform::Handle<Platform::UI::Image> _imgBadge, _imgIcon, _imgPrize, _imgPoint;
    Platform::Handle<Platform::UI::Text> _txtName, _txtRecord;
    Platform::Handle<Platform::GameObject> _lstReward;
    Platform::Handle<Platform::UI::Image> _bgImg;
    Platform::Handle<Platform::UI::RectTransform> _viewPort, _content, _transPlayerLeaderboardRankBottom;
    std::vector<Platform::Handle<Platform::GameObject>> _leaderBoardBg, _selfBg;
    bool _isSelf = false;
    // The running 0.2 s position check of the player's own row.
    bool _positionCheck = false;
    float _positionWait = 0;
};

}  // namespace Game::LiveOps
