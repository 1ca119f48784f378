/*
 * Runs one track cell: it binds a ladder level or a special benefit to the cell, works out the
 * state to show and handles the claim and buy clicks. Each setup stores the level and the
 * _beyondLadder flag first; SetUpUI then derives the state from them, the track's ownership,
 * earlier claims and the prestige level, and ShowState applies it. Later refreshes only need
 * SetUpUI again. A claim goes through the fund controller, and only a successful one makes rewards
 * fly.
 */
#include "game/shop/UIFundItem.h"

#include "game/hud/UIGameView.h"
#include "game/progression/PrestigeManager.h"
#include "game/shop/MoorvaleFundController.h"
#include "game/shop/UIFundPackPopup.h"
#include "game/ui/UIDoJumpManager.h"
#include "game/ui/UIIcon.h"
#include "game/ui/UIListItem.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::Shop {

REGISTER_COMPONENT(UIFundItem);

namespace {

MoorvaleFundController* Fund() {
    return MoorvaleFundController::IsInstanceValid() ? MoorvaleFundController::Instance() : nullptr;
}

void SetActive(const Platform::Handle<Platform::GameObject>& o, bool active) {
    if (auto* g = o.Get()) g->SetActive(active);
}

bool Active(const Platform::Handle<Platform::GameObject>& o) {
    auto* g = o.Get();
    return g && g->activeSelf();
}

}  // namespace

void UIFundItem::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_listReward", _listReward)
        .Field("_imgSpecialIcon", _imgSpecialIcon)
        .Field("_objItemGroup", _objItemGroup)
        .Field("_objSpecialGroup", _objSpecialGroup)
        .Field("_objDim", _objDim)
        .Field("_objCheck", _objCheck)
        .Field("_objLock", _objLock)
        .Field("_objGlow", _objGlow)
        .Field("_btnClaim", _btnClaim)
        .Field("_btnBuy", _btnBuy)
        .Field("_transStart", _transStart)
        .Field("_transTargetCash", _transTargetCash)
        .Field("_transTargetGem", _transTargetGem)
        .Field("_transTargetClover", _transTargetClover);
}

void UIFundItem::Awake() {
    // The listeners hold a handle rather than this, so a click that arrives after the cell is
    // destroyed does nothing.
    Platform::Handle<UIFundItem> self(this);
    if (auto* b = _btnClaim.Get())
        b->onClick.AddListener([self] {
            if (auto* me = self.Get()) me->OnClaimReward();
        });
    if (auto* b = _btnBuy.Get())
        b->onClick.AddListener([self] {
            if (auto* me = self.Get()) me->OnBuyClick();
        });
}

int UIFundItem::PrestigeLevel() {
    using Game::Progression::PrestigeManager;
    auto* prestige = PrestigeManager::IsInstanceValid() ? PrestigeManager::Instance() : nullptr;
    return prestige ? prestige->GetPrestigeLevel(MoorvaleFundController::GetHotel()) : 1;
}

void UIFundItem::Setup(const FundPackLevel* packLevel, FundPackType packType) {
    _packLevel = packLevel;
    _packType = packType;
    // A null level means two things: here the row lies past the ladder, while on the special rows
    // it is normal. This flag tells them apart for SetUpUI.
    _beyondLadder = !packLevel;
    SetUpUI(packType);
    SetupIconAsync();
    // Has to follow SetupIconAsync, which turns the item group on again for every row.
    if (_beyondLadder) SetActive(_objItemGroup, false);
}

// Sets all the state objects on every call, so nothing of the previous state stays visible. The
// glow goes with the claim button.
void UIFundItem::ShowState(bool dim, bool check, bool lock, bool claim) {
    SetActive(_objDim, dim);
    SetActive(_objCheck, check);
    SetActive(_objLock, lock);
    if (auto* b = _btnClaim.Get()) b->gameObject()->SetActive(claim);
    SetActive(_objGlow, claim);
    // The lock of a track not owned yet sells its ticket.
    if (auto* b = _btnBuy.Get())
        b->gameObject()->SetActive(lock && !MoorvaleFundController::HasPurchasedPack(_packType, 0));
}

void UIFundItem::SetUpUI(FundPackType packType) {
    _packType = packType;
    // A prestige level past the world's ladder has nothing to claim: neither locked nor claimed.
    if (_beyondLadder) return ShowState(false, false, false, false);
    // The tests run in order: ownership, earlier claim, level. For a level 5 row on an owned
    // track, prestige level 4 shows the lock, level 5 the claim button, and a finished claim the
    // check.
    auto* fund = Fund();
    if (!MoorvaleFundController::HasPurchasedPack(packType, 0)) return ShowState(false, false, true, false);
    // A null level that got past the ladder test belongs to a special row. Its benefit has no
    // claim step, so owning the track shows the check at once. The null test also guards the read
    // of Level after it.
    if (!_packLevel || (fund && fund->IsItemClaimed(_packLevel->Level, packType)))
        return ShowState(true, true, false, false);
    if (PrestigeLevel() >= _packLevel->Level) return ShowState(false, false, false, true);
    // The same lock as for a track not owned, but ShowState keeps the buy button off because the
    // track is owned.
    ShowState(false, false, true, false);
}

void UIFundItem::SetupIconAsync() {
    // The cell may have shown a special benefit before, so its picture is hidden before the
    // rewards are filled in.
    SetActive(_objSpecialGroup, false);
    SetActive(_objItemGroup, true);
    _items = _packLevel ? MoorvaleFundController::RowRewards(*_packLevel) : std::vector<Orl::OrlItem>{};
    _source = _items.empty() ? Orl::ResourceSource::None : _items.front().Source;
    if (auto* list = _listReward.Get()) list->Setup(_items);
}

void UIFundItem::ShowSpecial(const std::string& picture) {
    SetActive(_objItemGroup, true);
    SetActive(_objSpecialGroup, true);
    // Items() has to be empty on a special row, so rewards kept from an earlier ladder setup are
    // dropped and the list gets the same empty set.
    _items.clear();
    if (auto* list = _listReward.Get()) list->Setup(_items);
    if (auto* img = _imgSpecialIcon.Get()) img->SetSpritePath(picture);
}

void UIFundItem::SetupNoAd(FundPackType packType) {
    _packLevel = nullptr;
    // If this were still set from an earlier ladder row, SetUpUI would return early and show
    // neither lock nor check.
    _beyondLadder = false;
    if (!MoorvaleFundController::IsNoADIncluded(packType)) {
        _packType = packType;
        SetActive(_objItemGroup, false);
        ShowState(false, false, false, false);
        return;
    }
    SetUpUI(packType);
    ShowSpecial("Sprites/IconUI/Icon_UI_NoAds");
}

void UIFundItem::SetupSkinAsync(FundPackType packType) {
    _packLevel = nullptr;
    _beyondLadder = false;
    _packType = packType;
    // The record is read only for its SkinId, with the sale flag fixed at false. A track without
    // the skin, or without such a record, ends up as a blank cell.
    const auto* record = MoorvaleFundController::IsSkinIncluded(packType)
                             ? MoorvaleFundController::GetConfigShopByPackType(
                                   packType, MoorvaleFundController::GetHotel(), false)
                             : nullptr;
    if (!record) {
        SetActive(_objItemGroup, false);
        ShowState(false, false, false, false);
        return;
    }
    SetUpUI(packType);
    const auto path =
        Game::UI::UIIcon::PicturePath(std::to_string(record->SkinId), Orl::OrlItemType::Skin, 1);
    ShowSpecial(path.value_or(""));
}

void UIFundItem::OnLevelChanged(int prestigeLevel) {
    // Special cells and rows past the ladder hold no level, so a prestige change leaves them as
    // they are.
    if (!_packLevel || _packLevel->Level != prestigeLevel) return;
    SetUpUI(_packType);
}

void UIFundItem::OnClaimReward() {
    auto* fund = Fund();
    if (!_packLevel || !fund) return;
    // The controller checks ownership, the level and an earlier claim inside the claim itself.
    if (!fund->ClaimReward(_packType, *_packLevel)) return SetUpUI(_packType);
    // The check is shown directly, as the successful claim already settles the state; a refused
    // claim went back through SetUpUI instead.
    ShowState(true, true, false, false);
    FlyRewards(MoorvaleFundController::RowRewards(*_packLevel));
}

Platform::UI::RectTransform* UIFundItem::FlightTarget(Orl::OrlItemType type) const {
    switch (type) {
        case Orl::OrlItemType::Cash:
            return _transTargetCash.Get();
        case Orl::OrlItemType::Gem:
            return _transTargetGem.Get();
        case Orl::OrlItemType::Clover:
            return _transTargetClover.Get();
        default:
            return nullptr;
    }
}

void UIFundItem::FlyRewards(const std::vector<Orl::OrlItem>& items) const {
    if (!Game::UI::UIDoJumpManager::IsInstanceValid() || !_transStart.Get()) return;
    for (const auto& item : items) {
        auto* target = FlightTarget(item.Type);
        // A reward without a counter to fly to, or with a count of zero or less, is skipped while
        // the rest of the list still flies.
        if (!target || item.Count <= 0) continue;
        Game::UI::PathSetting path;
        path.Info = item;
        path.From = _transStart;
        path.To = Platform::Handle<Platform::UI::RectTransform>(target);
        // Caps the flying pieces at 10: a reward of 250 sends 10, a reward of 3 sends 3. The
        // minimum is taken in 64 bits, so a huge count is cut down before the cast to int.
        path.Count = static_cast<int>(std::min<int64_t>(item.Count, 10));
        Game::UI::UIDoJumpManager::Instance()->Play(path);
    }
}

void UIFundItem::OnBuyClick() {
    if (MoorvaleFundController::HasPurchasedPack(_packType, 0)) return;
    UIFundPackPopup::Open(MoorvaleFundController::GetHotel());
}

bool UIFundItem::IsLocked() const {
    return Active(_objLock);
}
bool UIFundItem::IsChecked() const {
    return Active(_objCheck);
}
bool UIFundItem::IsClaimable() const {
    auto* b = _btnClaim.Get();
    return b && b->gameObject()->activeSelf();
}

}  // namespace Game::Shop
