#pragma once
// One level of the live event's reward track: its free and premium rewards, whether the event's
// clean points have reached it, its claim buttons and ticks, and the premium lock.
#include <optional>
#include <vector>

#include "game/core/config/ConfigLiveOps.h"
#include "game/core/data/OrlItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game::LiveOps {

class UILiveOpsRewards;

class LiveOpsRewardItem : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;

    void SetPopup(UILiveOpsRewards* popup);
    void SetItemData(int lvl);
    void EnableLockedBg();
    void EnableClaimedItem();
    void OnClickClaimReward();
    void OnClickClaimPremiumReward();
    void UnlockPremiumAnim(float duration);

    // The record a row shows for a level: a copy of the table's, with level 0's premium reward
    // turned into the event's reward skin when it has one (the table itself stays as configured).
    static std::optional<Orl::Config::ConfigLiveOpsRewardRecord> RecordFor(int lvl, int rewardSkin);
    // A track's reward: gems, then clovers, then event poison, then a skin (-1 is none).
    static std::optional<Orl::OrlItem> RewardOf(int gems, int clovers, int poison, int skin);

    int Level() const { return _lvl; }
    const std::optional<Orl::OrlItem>& RewardItem() const { return _rewardItem; }
    const std::optional<Orl::OrlItem>& RewardPremiumItem() const { return _rewardPremiumItem; }
    static bool Shown(const Platform::Handle<Platform::GameObject>& o) { return o && o->activeSelf(); }
    bool ClaimShown() const { return Shown(_btnClaim); }
    bool TickShown() const { return Shown(_tick); }
    bool ClaimPremiumShown() const { return Shown(_btnClaimPremium); }
    bool TickPremiumShown() const { return Shown(_tickPremium); }
    bool LockShown() const { return Shown(_lock); }
    Platform::UI::Text* ValueText() const { return _txtValue.Get(); }

private:
    bool IsReached() const;
    void Claim(bool premium);

    Platform::Handle<UILiveOpsRewards> _popup;
    std::vector<Platform::Handle<Platform::GameObject>> _bgLocked, _bgUnlocked, _bgUnlockNext, _bgCurrent;
    Platform::Handle<Platform::UI::Image> _imgIcon, _imgIconPremium;
    Platform::Handle<Platform::UI::Text> _txtValue, _txtValuePremium, _txtLevel;
    Platform::Handle<Platform::GameObject> _btnClaim, _btnClaimPremium, _tick, _tickPremium, _lock;
    Platform::Handle<Platform::UI::Image> _slider;
    Platform::Handle<Platform::UI::RectTransform> _rectGem, _rectClover, _rectItem1;

    int _lvl = 0;
    std::optional<Orl::OrlItem> _rewardItem, _rewardPremiumItem;
    Orl::Config::ConfigLiveOpsRewardRecord _record;
};

}  // namespace Game::LiveOps
