/*
 * Draws one level of the event's reward list and pays out its free and premium rewards.
 * SetItemData must come first: it fixes the level and builds both reward items, which the icons,
 * the texts and Claim then use. What is reached, owned or already claimed is read from the
 * live-event manager at each redraw or click, so EnableLockedBg and EnableClaimedItem must run
 * again after any of these change. A click ends in Claim, which records the level, grants the
 * item, may start an icon flight and has the popup refresh its list.
 */
#include "game/liveops/LiveOpsRewardItem.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/core/util/OrlUtil.h"
#include "game/liveops/LiveOpsManager.h"
#include "game/liveops/UILiveOpsController.h"
#include "game/liveops/UILiveOpsRewards.h"
#include "game/ui/UIIcon.h"
#include "kit/core/Log.h"
#include "kit/localization/TextLocalizer.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/ui/Button.h"

namespace Game::LiveOps {

REGISTER_COMPONENT(LiveOpsRewardItem);

using Orl::OrlItemType;

namespace {

// May be null when no manager exists, so each caller checks the result; the row then draws as not
// reached and not owned.
LiveOpsManager* EventManager() {
    return LiveOpsManager::IsInstanceValid() ? LiveOpsManager::Instance() : nullptr;
}

// No reward hides the image's whole object, and a later reward shows it again, so a row can be
// filled repeatedly.
void ShowIcon(Platform::UI::Image* image, const std::optional<Orl::OrlItem>& item) {
    if (!image) return;
    image->gameObject()->SetActive(item.has_value());
    if (!item) return;
    if (item->Type == OrlItemType::LiveOpsItem1) {
        // The event's own poison picture.
        auto* manager = EventManager();
        // Without a configured path the image keeps the picture it already has.
        if (manager && !manager->LiveOpsAssets().LiveOpsItemSprite1.empty())
            image->SetSpritePath(manager->LiveOpsAssets().LiveOpsItemSprite1);
        return;
    }
    if (auto* icon = image->gameObject()->GetComponent<Game::UI::UIIcon>())
        icon->Setup(std::to_string(item->Count), item->Type, true, false);
}

// A skin shows a localized text because its Count holds the skin's id, not an amount.
std::string ValueOf(const std::optional<Orl::OrlItem>& item) {
    if (!item) return "";
    if (item->Type == OrlItemType::Skin)
        return Dask::Localization::TextLocalizer::GetString("txtNewSkins",
                                                            Dask::Localization::LocalizationCategory::Pass);
    return std::to_string(item->Count);
}

}  // namespace

// Ties the serialized field names to the members; a name changed here no longer matches the data
// saved under the old one.
void LiveOpsRewardItem::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_popup", _popup)
        .Field("_bgLocked", _bgLocked)
        .Field("_bgUnlocked", _bgUnlocked)
        .Field("_bgUnlockNext", _bgUnlockNext)
        .Field("_bgCurrent", _bgCurrent)
        .Field("_imgIcon", _imgIcon)
        .Field("_imgIconPremium", _imgIconPremium)
        .Field("_txtValue", _txtValue)
        .Field("_txtValuePremium", _txtValuePremium)
        .Field("_txtLevel", _txtLevel)
        .Field("_btnClaim", _btnClaim)
        .Field("_btnClaimPremium", _btnClaimPremium)
        .Field("_tick", _tick)
        .Field("_tickPremium", _tickPremium)
        .Field("_lock", _lock)
        .Field("_slider", _slider)
        .Field("_rectGem", _rectGem)
        .Field("_rectClover", _rectClover)
        .Field("_rectItem1", _rectItem1);
}

void LiveOpsRewardItem::Awake() {
    // The listeners hold a handle instead of a bare pointer, so a click that arrives after the row
    // is destroyed finds null and does nothing.
    Platform::Handle<LiveOpsRewardItem> self(this);
    auto bind = [&](Platform::GameObject* o, void (LiveOpsRewardItem::*click)()) {
        // The search includes inactive children, since claim buttons may be hidden when the row
        // awakes.
        if (auto* b = o ? o->GetComponentInChildren<Platform::UI::Button>(true) : nullptr)
            b->onClick.AddListener([self, click] {
                if (auto* row = self.Get()) (row->*click)();
            });
    };
    bind(_btnClaim.Get(), &LiveOpsRewardItem::OnClickClaimReward);
    bind(_btnClaimPremium.Get(), &LiveOpsRewardItem::OnClickClaimPremiumReward);
    // The lock over a premium reward offers the premium track.
    bind(_lock.Get(), &LiveOpsRewardItem::OnClickClaimPremiumReward);
}

void LiveOpsRewardItem::SetPopup(UILiveOpsRewards* popup) {
    _popup = Platform::Handle<UILiveOpsRewards>(popup);
}

// Gives a copy of the level's configured record, or none when the table has no such level.
std::optional<Orl::Config::ConfigLiveOpsRewardRecord> LiveOpsRewardItem::RecordFor(int lvl, int rewardSkin) {
    const auto* shared = Orl::Config::ConfigManager::ConfigLiveOpsReward.GetByLevel(lvl);
    if (!shared) return std::nullopt;
    auto record = *shared;
    // The first level's premium reward is the event's own skin when it has one. The change is made
    // on this copy: the table keeps its configured rewards for every later reader and event.
    if (lvl == 0 && rewardSkin != -1) {
        // The other premium amounts must be zeroed because RewardOf picks gems, clovers and poison
        // before a skin; 50 gems left here would hide the event's skin.
        record.GemsPremium = 0;
        record.CloversPremium = 0;
        record.LiveOpsItem1Premium = 0;
        record.SkinPremium = rewardSkin;
    }
    return record;
}

// A record yields one reward, the first that is set: 10 gems and 5 clovers give only the gems.
// Skin ids start at 0, so a skin counts from 0 up while the amounts must be above 0.
std::optional<Orl::OrlItem> LiveOpsRewardItem::RewardOf(int gems, int clovers, int poison, int skin) {
    if (gems > 0) return Orl::OrlItem(OrlItemType::Gem, gems);
    if (clovers > 0) return Orl::OrlItem(OrlItemType::Clover, clovers);
    if (poison > 0) return Orl::OrlItem(OrlItemType::LiveOpsItem1, poison);
    // Count carries the skin id, which Claim later hands to the model to unlock.
    if (skin >= 0) return Orl::OrlItem(OrlItemType::Skin, std::to_string(skin), skin);
    return std::nullopt;
}

void LiveOpsRewardItem::SetItemData(int lvl) {
    _lvl = lvl;
    auto* manager = EventManager();
    const auto* event = manager ? manager->CurLiveOpsRecord() : nullptr;
    // Without a running event -1 is passed, which leaves the configured rewards as they are.
    const auto record = RecordFor(lvl, event ? event->RewardSkin : -1);
    if (auto* t = _txtLevel.Get()) t->SetText(std::to_string(lvl));
    // Both items are cleared first, so a row reused for a level without a record cannot pay out
    // the previous level's rewards.
    _rewardItem.reset();
    _rewardPremiumItem.reset();
    if (record) {
        _record = *record;
        _rewardItem = RewardOf(_record.Gems, _record.Clovers, _record.LiveOpsItem1, _record.Skin);
        // Levels count from 0, so with 30 records the last level is 29.
        const int count = static_cast<int>(Orl::Config::ConfigManager::ConfigLiveOpsReward.Records().size());
        // The last level's free reward is the event's mount when it has one; the value text stays.
        if (event && event->RewardMount != -1 && lvl == count - 1)
            _rewardItem = Orl::OrlItem(OrlItemType::MountItem, event->RewardMount);
        _rewardPremiumItem = RewardOf(_record.GemsPremium, _record.CloversPremium,
                                      _record.LiveOpsItem1Premium, _record.SkinPremium);
        if (auto* t = _txtValue.Get())
            t->SetText(ValueOf(RewardOf(_record.Gems, _record.Clovers, _record.LiveOpsItem1, _record.Skin)));
        if (auto* t = _txtValuePremium.Get()) t->SetText(ValueOf(_rewardPremiumItem));
    }
    ShowIcon(_imgIcon.Get(), _rewardItem);
    ShowIcon(_imgIconPremium.Get(), _rewardPremiumItem);
    EnableLockedBg();
    EnableClaimedItem();
}

// Compares the points with the level's cumulative threshold, which itself counts as reached: at a
// threshold of 100, 100 points reach it and 99 do not.
bool LiveOpsRewardItem::IsReached() const {
    auto* manager = EventManager();
    const auto* record = Orl::Config::ConfigManager::ConfigLiveOpsReward.GetByLevel(_lvl);
    return manager && record && manager->CleanPoint() >= record->CumCleanPoint;
}

// Sets every background from the manager's present state. The groups are independent, so a row can
// be unlocked and current at once.
void LiveOpsRewardItem::EnableLockedBg() {
    auto* manager = EventManager();
    const bool reached = IsReached();
    // Without a manager this is -1, so the row of level 0 is marked as the next one.
    const int current = manager ? manager->GetCurrentLevel() : -1;
    const bool owned = manager && manager->PurchasedPremium();
    for (auto& o : _bgLocked)
        if (o) o->SetActive(!reached);
    for (auto& o : _bgUnlocked)
        if (o) o->SetActive(reached);
    for (auto& o : _bgCurrent)
        if (o) o->SetActive(_lvl == current);
    for (auto& o : _bgUnlockNext)
        if (o) o->SetActive(_lvl == current + 1);
    // The bar is either full or empty; progress inside a level is not drawn here.
    if (auto* s = _slider.Get()) s->SetFillAmount(reached ? 1.f : 0.f);
    if (auto* o = _lock.Get()) o->SetActive(!owned);
}

// For each track a reached level shows the button until it is claimed and the tick afterwards; a
// level not reached shows neither. The premium button also needs the premium track.
void LiveOpsRewardItem::EnableClaimedItem() {
    auto* manager = EventManager();
    const bool reached = IsReached();
    const bool owned = manager && manager->PurchasedPremium();
    auto has = [](const std::vector<int>& list, int v) {
        return std::find(list.begin(), list.end(), v) != list.end();
    };
    const bool claimed = manager && has(manager->LstRewardsClaimed(), _lvl);
    const bool premiumClaimed = manager && has(manager->LstRewardsPremiumClaimed(), _lvl);
    if (auto* o = _btnClaim.Get()) o->SetActive(reached && !claimed);
    if (auto* o = _tick.Get()) o->SetActive(reached && claimed);
    if (auto* o = _btnClaimPremium.Get()) o->SetActive(reached && !premiumClaimed && owned);
    if (auto* o = _tickPremium.Get()) o->SetActive(reached && premiumClaimed);
}

void LiveOpsRewardItem::OnClickClaimReward() {
    Claim(false);
}

// Serves both the premium button and the lock. Without the premium track the click opens the
// purchase and claims nothing.
void LiveOpsRewardItem::OnClickClaimPremiumReward() {
    auto* manager = EventManager();
    if (manager && !manager->PurchasedPremium()) {
        if (auto* popup = _popup.Get()) popup->OnBuyPremiumClick();
        return;
    }
    Claim(true);
}

// Checks everything again instead of relying on the button being visible: the level must be
// reached and not yet in the track's claimed list, so a second click pays nothing.
void LiveOpsRewardItem::Claim(bool premium) {
    auto* manager = EventManager();
    if (!manager || !IsReached()) return;
    const auto& list = premium ? manager->LstRewardsPremiumClaimed() : manager->LstRewardsClaimed();
    if (std::find(list.begin(), list.end(), _lvl) != list.end()) return;
    const auto& item = premium ? _rewardPremiumItem : _rewardItem;
    // A level without a reward on this track stops before the claim is saved, so it is not marked
    // as claimed.
    if (!item) {
        Game::Log::Error("Bug Catching Reward Item Is Null!");
        return;
    }
    // The claim is recorded first, then granted.
    if (premium)
        manager->SaveRewardsPremiumClaimed(_lvl);
    else
        manager->SaveRewardsClaimed(_lvl);
    auto* gm = Orl::OrlUtil::Level->CurrentGameManager();
    auto* popup = _popup.Get();
    // Stays null for skins and mounts, which therefore start no flight; those close the popup
    // instead.
    Platform::UI::RectTransform* target = nullptr;
    bool hide = false;
    switch (item->Type) {
        case OrlItemType::Gem:
            if (gm)
                gm->AddAResource(*item, Orl::ResourceSource::LiveOpsGem, Orl::ResourceCategory::Reward,
                                 Orl::Booster::None);
            target = _rectGem.Get();
            break;
        case OrlItemType::Clover:
            if (gm)
                gm->AddAResource(*item, Orl::ResourceSource::LiveOpsClover, Orl::ResourceCategory::Reward,
                                 Orl::Booster::None);
            target = _rectClover.Get();
            break;
        case OrlItemType::LiveOpsItem1:
            if (gm)
                gm->AddAResource(*item, Orl::ResourceSource::None, Orl::ResourceCategory::None,
                                 Orl::Booster::None);
            target = _rectItem1.Get();
            break;
        case OrlItemType::Skin:
            if (gm && gm->Model) {
                // Unlocks the skin and then saves it as the current one, with Count as the skin id
                // in both calls.
                gm->Model->UnlockSkins(item->Count);
                gm->Model->SaveCurrentSkins(item->Count);
            }
            hide = true;
            break;
        case OrlItemType::MountItem:
            if (gm)
                gm->AddAResource(*item, Orl::ResourceSource::None, Orl::ResourceCategory::None,
                                 Orl::Booster::None);
            hide = true;
            break;
        default:
            break;
    }
    if (target) {
        auto* from = (premium ? _imgIconPremium : _imgIcon).Get();
        // At most 10 icons fly however large the reward is: 250 gems send 10, 3 clovers send 3.
        // The amount granted above is not affected.
        UILiveOpsController::Fly(
            static_cast<int>(item->Type), std::min(item->Count, 10),
            from ? from->gameObject()->GetComponent<Platform::UI::RectTransform>() : nullptr, target, {});
    }
    if (popup) {
        // Runs after the claim is saved, so the refreshed list can already show it as claimed.
        popup->RefreshScrollReward();
        if (hide) popup->Hide(false);
    }
}

// The time argument is unused. EnableLockedBg sets the lock again from the manager, so it stays
// hidden only if the purchase is already known there.
void LiveOpsRewardItem::UnlockPremiumAnim(float) {
    if (auto* o = _lock.Get()) o->SetActive(false);
    EnableLockedBg();
    EnableClaimedItem();
}

}  // namespace Game::LiveOps
