/*
 * Drives one node of the endless offer chain, in which only the node at the front of the popup's
 * queue can be claimed. SetPopup must come before SetUp, which binds the node to a config record
 * and draws it as front or locked. A click on a free front node grants and claims at once, while a
 * paid one is remembered as pending and claimed later through ClaimPendingPurchase. Both routes
 * meet in Claim, which saves the progress, moves the queue on and closes the offer after the last
 * node.
 */
#include "game/shop/EndlessOfferRewardItem.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/hud/UIGameView.h"
#include "game/hud/UIGameViewManager.h"
#include "game/liveops/LiveOpsManager.h"
#include "game/shop/ShopPurchase.h"
#include "game/shop/UIEndlessOfferPopup.h"
#include "game/ui/UIListItem.h"
#include "game/ui/UIRewardPopup.h"
#include "kit/core/Log.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::Shop {

REGISTER_COMPONENT(EndlessOfferRewardItem);

using Game::LiveOps::LiveOpsManager;
using Orl::Config::ConfigManager;

namespace {

LiveOpsManager* LiveOps() {
    return LiveOpsManager::IsInstanceValid() ? LiveOpsManager::Instance() : nullptr;
}

// Also the bound for valid indices: a chain of 10 has nodes 0 to 9.
int ChainLength() {
    return static_cast<int>(ConfigManager::ConfigEndlessOffer.Records().size());
}

// The shop record that sells a node; none for a free node (any negative shop id) or a missing one.
const Orl::Config::ConfigShopRecord* ShopRecordOf(const Orl::Config::ConfigEndlessOfferRecord* node) {
    return node && node->ShopId >= 0 ? ConfigManager::ConfigShop.GetById(node->ShopId) : nullptr;
}

void SetActive(const Platform::Handle<Platform::GameObject>& o, bool active) {
    if (auto* g = o.Get()) g->SetActive(active);
}

// The node whose purchase is on its way: the grant path's notice claims it. A later paid node's
// purchase replaces it, so a cancelled purchase never claims a node that was not bought.
Platform::Handle<EndlessOfferRewardItem>& PendingPurchase() {
    static Platform::Handle<EndlessOfferRewardItem> pending;
    return pending;
}

}  // namespace

void EndlessOfferRewardItem::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_listReward", _listReward)
        .Field("_txtPrice", _txtPrice)
        .Field("_txtTokenPrice", _txtTokenPrice)
        .Field("_imgLock", _imgLock)
        .Field("_rectTrans", _rectTrans)
        .Field("_bgBlue", _bgBlue)
        .Field("_bgGreen", _bgGreen)
        .Field("_btnNode", _btnNode);
}

void EndlessOfferRewardItem::Awake() {
    // The button's listener holds a handle and not a raw pointer, so a click that arrives after
    // the node is gone does nothing.
    Platform::Handle<EndlessOfferRewardItem> self(this);
    if (auto* b = _btnNode.Get())
        b->onClick.AddListener([self] {
            if (auto* me = self.Get()) me->OnClickNode();
        });
}

void EndlessOfferRewardItem::SetPopup(UIEndlessOfferPopup* popup) {
    _popup = Platform::Handle<UIEndlessOfferPopup>(popup);
}

void EndlessOfferRewardItem::SetUp(int index) {
    auto* record = index < ChainLength() ? ConfigManager::ConfigEndlessOffer.GetByIndex(index) : nullptr;
    // Beyond the chain's end (or a record the table lacks) the node is not shown.
    if (!record) {
        _record = nullptr;
        gameObject()->SetActive(false);
        return;
    }
    // Needed because a node hidden earlier, past the chain's end, may be set up again with a valid
    // index.
    gameObject()->SetActive(true);
    _record = record;
    if (auto* list = _listReward.Get()) list->Setup(_record->ListRewards());
    auto* popup = _popup.Get();
    // The popup decides which node is in front, so its queue must be in order before this runs.
    // Without a popup the node is drawn locked.
    _isFront = popup && popup->IsFront(this);
    SetActive(_imgLock, !_isFront);
    const auto* shop = ShopRecordOf(_record);
    if (_record->ShopId < 0) {
        const auto free = Dask::Localization::TextLocalizer::GetString(
            "txtFree", Dask::Localization::LocalizationCategory::NONE);
        // Both labels get the same word, so a free node reads the same whichever of them is
        // visible.
        for (auto* t : {_txtPrice.Get(), _txtTokenPrice.Get()})
            if (t) t->SetText(free);
    } else {
        // A product the store does not know yet leaves the prices empty.
        const bool known = shop && ShopPurchase::IsKnown(*shop);
        if (auto* t = _txtPrice.Get()) t->SetText(known ? ShopPurchase::PriceText(*shop) : "");
        if (auto* t = _txtTokenPrice.Get()) t->SetText(known ? ShopPurchase::TokenPriceText(*shop) : "");
    }
    SetActive(_bgBlue, !_isFront);
    SetActive(_bgGreen, _isFront);
    // Runs last to pick which of the two filled labels is seen. It touches only visibility, so it
    // can be called alone when the purchase type changes.
    ChangeUIToQuorPurchase();
}

void EndlessOfferRewardItem::ChangeUIToQuorPurchase() {
    auto* popup = _popup.Get();
    const bool tokens = popup && popup->PurchaseType() == PurchaseType::QUOR && _record;
    if (auto* t = _txtTokenPrice.Get()) t->gameObject()->SetActive(tokens);
    // Always the opposite of the token label, so the two prices never show together. With no popup
    // or no record, the ordinary price is the one shown.
    if (auto* t = _txtPrice.Get()) t->gameObject()->SetActive(!tokens);
}

bool EndlessOfferRewardItem::IsLockShown() const {
    auto* lock = _imgLock.Get();
    return lock && lock->activeSelf();
}

bool EndlessOfferRewardItem::IsTokenPriceShown() const {
    auto* t = _txtTokenPrice.Get();
    return t && t->gameObject()->activeSelf();
}

// Gives the label's text even while the label is hidden, and an empty string when none is
// assigned.
std::string EndlessOfferRewardItem::PriceText() const {
    auto* t = _txtPrice.Get();
    return t ? t->text() : "";
}

std::string EndlessOfferRewardItem::TokenPriceText() const {
    auto* t = _txtTokenPrice.Get();
    return t ? t->text() : "";
}

void EndlessOfferRewardItem::OnClickNode() {
    auto* popup = _popup.Get();
    if (!_record || !popup) return;
    // Asks the popup again and does not rely on _isFront, which holds the state from the last
    // SetUp and may be out of date once the queue has moved.
    if (!popup->IsFront(this)) {
        if (auto* rect = _rectTrans.Get())
            Platform::Tweening::DOPunchScale(rect, {0.5f, 0.5f, 0.5f}, 0.5f, 10, 0.2f)->SetUpdate(true);
        return;
    }
    if (_record->ShopId < 0) {
        auto* gm = Orl::OrlUtil::Level->CurrentGameManager();
        auto& rewards = _record->ListRewards();
        // The rewards are added before anything is shown or saved. If that fails, the node stays
        // unclaimed at the front and can be clicked again.
        if (!gm || !gm->AddListResources(rewards)) {
            Game::Log::Error("[EndlessOfferRewardItem] the free node's rewards could not be added");
            return;
        }
        auto param = std::make_shared<Game::UI::UIRewardPopup::Param>();
        param->ListItems = rewards;
        Dask::UI::UIManager::ShowPopup("Rewards", param);
        Claim();
        return;
    }
    const auto* shop = ShopRecordOf(_record);
    if (!shop) {
        Game::Log::Error("[EndlessOfferRewardItem] no shop record " + std::to_string(_record->ShopId));
        return;
    }
    // Set before Buy so that a grant notice arriving while Buy is still running already finds the
    // node.
    PendingPurchase() = Platform::Handle<EndlessOfferRewardItem>(this);
    ShopPurchase::Buy(*shop, popup->PurchaseType());
}

void EndlessOfferRewardItem::Claim() {
    auto* popup = _popup.Get();
    auto* liveOps = LiveOps();
    if (!_record || !popup || !liveOps) return;
    const int index = _record->Index;
    // The saved progress is the index of the next node to claim, so claiming index 4 stores 5.
    liveOps->SaveEndlessOfferProgress(index + 1);
    popup->RewardsNodeDequeue();
    OnFinalNodeClaimed();
}

void EndlessOfferRewardItem::OnFinalNodeClaimed() {
    // In a chain of 10, index 8 gives 9 < 10 and returns, while index 9 gives 10 and goes on to
    // close the popup and hide the offer's button in the game view.
    if (!_record || _record->Index + 1 < ChainLength()) return;
    if (auto* popup = _popup.Get()) popup->OnCloseClick();
    auto* views =
        Game::UI::UIGameViewManager::IsInstanceValid() ? Game::UI::UIGameViewManager::Instance() : nullptr;
    if (auto* view = views ? views->GetViewByName<Game::UI::UIGameView>("GamePlay") : nullptr)
        view->ToggleUIElement(Game::UI::UIElement::EndlessOfferBtn, false);
}

void EndlessOfferRewardItem::ClaimPendingPurchase() {
    // The slot is emptied before claiming, so a second notice for the same purchase claims
    // nothing. A node destroyed in the meantime is skipped.
    auto pending = std::exchange(PendingPurchase(), {});
    if (auto* node = pending.Get()) node->Claim();
}

}  // namespace Game::Shop
