#pragma once
// One level of the season pass: its free and premium rewards, whether it is reached, claimed or
// locked behind the premium pass, and the skip button on the level after the current one.
#include <optional>
#include <vector>

#include "game/core/config/ConfigPass.h"
#include "game/core/data/OrlItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game::LiveOps {

class UIPassPopup;

class MoorvalePassItem : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;

    void SetPopup(UIPassPopup* popup);
    void SetItemData(int lvl);
    void SetItemInfo();
    void EnableLockedBg();
    void EnableClaimedItem();
    void OnClickClaimFreeReward();
    void OnClickClaimPremiumReward();
    void HideUnlockNextButton(float duration);
    void PlayAnimUnlockNext(float duration);
    void UnlockPremiumAnim(float duration);

    // A track's reward by its columns: gems, then clover, then the speed buff's seconds, then a
    // skin (0 is a skin; -1 is none).
    static std::optional<Orl::OrlItem> RewardOf(int gem, int clover, int buffSeconds, int skin);
    // The value text a reward shows.
    static std::string ValueText(const Orl::OrlItem& item);

    int Level() const { return _lvl; }
    const std::optional<Orl::OrlItem>& FreeReward() const { return _freeRewardItem; }
    const std::optional<Orl::OrlItem>& PremiumReward() const { return _premiumRewardItem; }
    static bool Shown(const Platform::Handle<Platform::GameObject>& o) { return o && o->activeSelf(); }
    bool ClaimFreeShown() const { return Shown(_btnClaimFree); }
    bool TickFreeShown() const { return Shown(_tickFree); }
    bool ClaimPremiumShown() const { return Shown(_btnClaimPremium); }
    bool TickPremiumShown() const { return Shown(_tickPremium); }
    bool PremiumLockShown() const { return Shown(_objLockedPremium); }
    bool UnlockNextShown() const { return Shown(_objUnlockNext); }
    Platform::UI::Button* UnlockNextButton() const { return _buttonUnlockNext.Get(); }
    Platform::UI::Text* ValueFreeText() const { return _txtValueFree.Get(); }

private:
    bool IsReached() const;
    void Claim(bool premium);
    void LogClaim(bool premium) const;

    Platform::Handle<UIPassPopup> _passPopup;
    std::vector<Platform::Handle<Platform::GameObject>> _bgLocked, _bgUnlocked, _objLatestUnlocked;
    Platform::Handle<Platform::UI::Text> _txtLevel;
    Platform::Handle<Platform::UI::Image> _imgIconFree, _imgSkinFree;
    Platform::Handle<Platform::UI::Text> _txtValueFree;
    Platform::Handle<Platform::GameObject> _btnClaimFree, _tickFree;
    Platform::Handle<Platform::UI::Image> _imgIconPremium, _imgSkinPremium;
    Platform::Handle<Platform::UI::Text> _txtValuePremium;
    Platform::Handle<Platform::GameObject> _btnClaimPremium, _tickPremium, _objLockedPremium;
    Platform::Handle<Platform::UI::Image> _slider;
    Platform::Handle<Platform::GameObject> _objUnlockNext;
    Platform::Handle<Platform::UI::Button> _buttonUnlockNext;
    Platform::Handle<Platform::UI::RectTransform> _rectGem, _rectClover;

    int _lvl = 0;
    std::optional<Orl::OrlItem> _freeRewardItem, _premiumRewardItem;
    Orl::Config::ConfigPassRecord _record;
};

}  // namespace Game::LiveOps
