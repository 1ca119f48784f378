#pragma once
// One day row of the attendance popup: the day's rewards as icons and its look (taken, to take
// now, later). While a claim runs, the row of the current day adds its rewards to the manager's
// list; the speed buff travels as a Mount item there, so a day's buff is granted once (its seconds
// doubled by the ad claim), not once by the row and again by the grant.
#include <string>
#include <vector>

#include "game/core/data/OrlItem.h"
#include "game/progression/DailyAttendanceManager.h"
#include "game/progression/UIDailyAttendanceRewardItem.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game::Progression {

class UIDailyAttendanceItem : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void OnDestroy() override;

    void Setup(DailyAttendanceManager::RewardRecord* record);
    void SetupRewardItems();
    void SetupUI();
    // The ad was watched: this claim's items count twice.
    void OnClaimClickX2();
    void ClaimReward(DailyAttendanceManager* sender);

    const DailyAttendanceManager::RewardRecord* ItemRecord() const { return _itemRecord; }
    const std::vector<Orl::OrlItem>& Items() const { return _itemList; }
    bool IsClaimedLook() const;
    bool IsSelectedLook() const;

private:
    Platform::Handle<Platform::GameObject> _checkMark, _selected, _unselected, _claimedStamp;
    Platform::Handle<UIDailyAttendanceRewardItem> _templateRewardItem;
    Platform::Handle<Platform::UI::RectTransform> _rewardItemContainer;
    Platform::Handle<Platform::UI::Text> _txtDay;
    std::string _sprGem, _sprClover, _sprBuffSpeed;
    std::vector<std::string> _lstSprCoin;
    DailyAttendanceManager::RewardRecord* _itemRecord = nullptr;
    std::vector<Orl::OrlItem> _itemList;
    std::vector<Platform::Handle<UIDailyAttendanceRewardItem>> _rewardItemList;
    bool _isX2 = false;
    Platform::Handle<DailyAttendanceManager> _subscribedTo;
};

}  // namespace Game::Progression
