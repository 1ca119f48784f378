#include "game/liveops/MoorvalePassItem.h"

#include <algorithm>

#include "game/core/config/ConfigManager.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/liveops/UIPassPopup.h"
#include "kit/analytics/AnalyticsManager.h"
#include "kit/core/Log.h"
#include "kit/localization/TextLocalizer.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::LiveOps {

REGISTER_COMPONENT(MoorvalePassItem);

using Dask::Localization::LocalizationCategory;
using Dask::Localization::TextLocalizer;
using Orl::OrlItemType;

void MoorvalePassItem::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_passPopup", _passPopup)
        .Field("_bgLocked", _bgLocked)
        .Field("_bgUnlocked", _bgUnlocked)
        .Field("_objLatestUnlocked", _objLatestUnlocked)
        .Field("_txtLevel", _txtLevel)
        .Field("_imgIconFree", _imgIconFree)
        .Field("_imgSkinFree", _imgSkinFree)
        .Field("_txtValueFree", _txtValueFree)
        .Field("_btnClaimFree", _btnClaimFree)
        .Field("_tickFree", _tickFree)
        .Field("_imgIconPremium", _imgIconPremium)
        .Field("_imgSkinPremium", _imgSkinPremium)
        .Field("_txtValuePremium", _txtValuePremium)
        .Field("_btnClaimPremium", _btnClaimPremium)
        .Field("_tickPremium", _tickPremium)
        .Field("_objLockedPremium", _objLockedPremium)
        .Field("_slider", _slider)
        .Field("_objUnlockNext", _objUnlockNext)
        .Field("_buttonUnlockNext", _buttonUnlockNext)
        .Field("_rectGem", _rectGem)
        .Field("_rectClover", _rectClover);
}

void MoorvalePassItem::Awake() {
    Platform::Handle<MoorvalePassItem> self(this);
    auto bind = [&](Platform::GameObject* o, void (MoorvalePassItem::*click)()) {
        if (auto* b = o ? o->GetComponent<Platform::UI::Button>() : nullptr)
            b->onClick.AddListener([self, click] {
                if (auto* row = self.Get()) (row->*click)();
            });
    };
    bind(_btnClaimFree.Get(), &MoorvalePassItem::OnClickClaimFreeReward);
    bind(_btnClaimPremium.Get(), &MoorvalePassItem::OnClickClaimPremiumReward);
    if (auto* b = _buttonUnlockNext.Get())
        b->onClick.AddListener([self] {
            if (auto* row = self.Get())
                if (auto* popup = row->_passPopup.Get()) popup->UnlockNextPassLevel();
        });
}

void MoorvalePassItem::SetPopup(UIPassPopup* popup) {
    _passPopup = Platform::Handle<UIPassPopup>(popup);
}

std::optional<Orl::OrlItem> MoorvalePassItem::RewardOf(int gem, int clover, int buffSeconds, int skin) {
    if (gem > 0) return Orl::OrlItem(OrlItemType::Gem, gem);
    if (clover > 0) return Orl::OrlItem(OrlItemType::Clover, clover);
    if (buffSeconds > 0) return Orl::OrlItem(OrlItemType::Mount, buffSeconds);
    if (skin >= 0) return Orl::OrlItem(OrlItemType::Skin, skin);
    return std::nullopt;
}

std::string MoorvalePassItem::ValueText(const Orl::OrlItem& item) {
    switch (item.Type) {
        case OrlItemType::Mount:
            return TextLocalizer::GetString("scMinute", LocalizationCategory::NONE, item.Count / 60);
        case OrlItemType::Skin:
            return TextLocalizer::GetString("txtNewSkins", LocalizationCategory::Pass);
        default:
            return std::to_string(item.Count);
    }
}

void MoorvalePassItem::SetItemData(int lvl) {
    _lvl = lvl;
    if (auto* t = _txtLevel.Get()) t->SetText(std::to_string(lvl));
    SetItemInfo();
    EnableLockedBg();
    EnableClaimedItem();
}

namespace {
void ShowReward(const std::optional<Orl::OrlItem>& item, Platform::UI::Image* icon, Platform::UI::Image* skin,
                Platform::UI::Text* value) {
    const bool isSkin = item && item->Type == OrlItemType::Skin;
    if (icon) {
        icon->gameObject()->SetActive(item && !isSkin);
        if (item && item->Type == OrlItemType::Mount)
            icon->SetSpritePath("Sprites/IconMount/Icon_Mount_1");
        else if (item && !isSkin)
            icon->SetSpritePath(std::string("Sprites/IconUI/Icon_UI_") +
                                (item->Type == OrlItemType::Gem ? "Gem" : "Clover"));
    }
    if (skin) {
        skin->gameObject()->SetActive(isSkin);
        if (isSkin) skin->SetSpritePath("Sprites/IconSkin/Icon_Skin_" + std::to_string(item->Count));
    }
    if (value) value->SetText(item ? MoorvalePassItem::ValueText(*item) : std::string());
}
}  // namespace

void MoorvalePassItem::SetItemInfo() {
    const auto* record = UIPassPopup::Record(_lvl);
    if (!record) {
        _freeRewardItem.reset();
        _premiumRewardItem.reset();
        return;
    }
    _record = *record;
    _freeRewardItem = RewardOf(_record.GemFree, _record.CloverFree, _record.BuffSpeedFree, _record.SkinFree);
    _premiumRewardItem =
        RewardOf(_record.GemPremium, _record.CloverPremium, _record.BuffSpeedPremium, _record.SkinPremium);
    ShowReward(_freeRewardItem, _imgIconFree.Get(), _imgSkinFree.Get(), _txtValueFree.Get());
    ShowReward(_premiumRewardItem, _imgIconPremium.Get(), _imgSkinPremium.Get(), _txtValuePremium.Get());
}

bool MoorvalePassItem::IsReached() const {
    auto* popup = _passPopup.Get();
    const auto* record = UIPassPopup::Record(_lvl);
    return popup && record && popup->CurrentProgress() >= record->CumReq;
}

void MoorvalePassItem::EnableLockedBg() {
    auto* popup = _passPopup.Get();
    const bool reached = IsReached();
    const int current = popup ? popup->GetPassCurrentLevel() : -1;
    for (auto& o : _bgLocked)
        if (o) o->SetActive(!reached);
    for (auto& o : _bgUnlocked)
        if (o) o->SetActive(reached);
    for (auto& o : _objLatestUnlocked)
        if (o) o->SetActive(_lvl == current);
    if (auto* s = _slider.Get()) s->SetFillAmount(reached ? 1.f : 0.f);
    // Below level 1 the first level is the next one.
    if (auto* o = _objUnlockNext.Get()) o->SetActive(_lvl == std::max(current, 0) + 1);
}

void MoorvalePassItem::EnableClaimedItem() {
    auto* popup = _passPopup.Get();
    const bool reached = IsReached();
    const bool owned = popup && popup->IsRewardPremiumPurchased();
    const bool freeClaimed = popup && popup->IsRewardFreeClaimed(_lvl);
    const bool premiumClaimed = popup && popup->IsRewardPremiumClaimed(_lvl);
    if (auto* o = _btnClaimFree.Get()) o->SetActive(reached && !freeClaimed);
    if (auto* o = _tickFree.Get()) o->SetActive(reached && freeClaimed);
    if (auto* o = _btnClaimPremium.Get()) o->SetActive(owned && reached && !premiumClaimed);
    if (auto* o = _tickPremium.Get()) o->SetActive(owned && reached && premiumClaimed);
    if (auto* o = _objLockedPremium.Get()) o->SetActive(!owned);
}

void MoorvalePassItem::OnClickClaimFreeReward() {
    Claim(false);
}

void MoorvalePassItem::OnClickClaimPremiumReward() {
    auto* popup = _passPopup.Get();
    if (popup && !popup->IsRewardPremiumPurchased()) {
        popup->OnBuyPremiumClick();
        return;
    }
    Claim(true);
}

void MoorvalePassItem::Claim(bool premium) {
    auto* popup = _passPopup.Get();
    if (!popup || !IsReached()) return;
    if (premium ? popup->IsRewardPremiumClaimed(_lvl) : popup->IsRewardFreeClaimed(_lvl)) return;
    const auto& item = premium ? _premiumRewardItem : _freeRewardItem;
    if (!item) {
        Game::Log::Error(premium ? "Premium Reward Item Is Null!" : "Free Reward Item Is Null!");
        return;
    }
    // The claim is recorded first, then granted.
    if (premium)
        popup->SaveRewardsClaimedPremium(_lvl);
    else
        popup->SaveRewardsClaimedFree(_lvl);
    auto* gm = UIPassPopup::Manager();
    bool hide = false;
    switch (item->Type) {
        case OrlItemType::Gem:
            if (gm)
                gm->AddAResource(*item, Orl::ResourceSource::PassGem, Orl::ResourceCategory::Reward,
                                 Orl::Booster::None);
            break;
        case OrlItemType::Clover:
            if (gm)
                gm->AddAResource(*item, Orl::ResourceSource::PassClover, Orl::ResourceCategory::Reward,
                                 Orl::Booster::None);
            break;
        case OrlItemType::Mount:
            // The player's buff time grows and the unicorn comes; the level's speed pick-up hides.
            if (gm)
                gm->AddAResource(*item, Orl::ResourceSource::None, Orl::ResourceCategory::Reward,
                                 Orl::Booster::None);
            hide = true;
            break;
        case OrlItemType::Skin:
            if (gm && gm->Model) {
                gm->Model->UnlockSkins(item->Count);
                gm->Model->SaveCurrentSkins(item->Count);
            }
            hide = true;
            break;
        default:
            break;
    }
    Game::Log::Info(std::string("[MoorvalePassItem] claimed the ") + (premium ? "premium" : "free") +
                    " reward of level " + std::to_string(_lvl));
    LogClaim(premium);
    popup->RefreshScroll();
    if (hide) popup->Hide(false);
}

void MoorvalePassItem::LogClaim(bool premium) const {
    auto* gm = UIPassPopup::Manager();
    const std::string level =
        gm && gm->Model ? std::to_string(gm->Model->LoadLvl()) + "_" + std::to_string(gm->Model->Hotel)
                        : "0_0";
    const std::string type = premium ? "Premium" : "Free";
    auto* popup = _passPopup.Get();
    if (popup && _lvl == popup->ItemCount())
        Brisko::Analytics::AnalyticsManager::LogEvent("bp_claim_end", {{"level", level}, {"type", type}});
    else
        Brisko::Analytics::AnalyticsManager::LogEvent(
            "bp_claim", {{"level", level}, {"id", std::to_string(_lvl)}, {"type", type}});
}

void MoorvalePassItem::HideUnlockNextButton(float) {
    if (auto* b = _buttonUnlockNext.Get()) b->SetInteractable(true);
    if (auto* o = _objUnlockNext.Get()) o->SetActive(false);
    EnableLockedBg();
}

void MoorvalePassItem::PlayAnimUnlockNext(float) {
    EnableLockedBg();
    EnableClaimedItem();
}

void MoorvalePassItem::UnlockPremiumAnim(float) {
    if (auto* o = _objLockedPremium.Get()) o->SetActive(false);
    EnableLockedBg();
    EnableClaimedItem();
}

}  // namespace Game::LiveOps
