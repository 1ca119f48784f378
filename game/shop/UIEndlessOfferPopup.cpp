/*
 * Shows a stretch of the endless offer chain as a queue of reward nodes on a row of slots, and
 * reuses the nodes as the chain advances. OnShowing fills an empty queue through FillNodes, one
 * node at a time; RewardsNodeEnqueue binds each to a chain index and starts its walk with
 * MoveNodeOnPath. RewardsNodeDequeue takes the front node off, moves the others up and sends the
 * taken one back in at the end. Queue position i stands for chain entry progress + i, with the
 * progress kept by LiveOpsManager, so that progress must have advanced before a dequeue.
 */
#include "game/shop/UIEndlessOfferPopup.h"

#include <algorithm>

#include "game/core/config/ConfigManager.h"
#include "game/liveops/LiveOpsManager.h"
#include "game/shop/EndlessOfferRewardItem.h"
#include "game/shop/OfferAnalytics.h"
#include "game/shop/ShopTimeText.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Object.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"

namespace Game::Shop {

REGISTER_COMPONENT(UIEndlessOfferPopup);

using Game::LiveOps::LiveOpsManager;
using Orl::Config::ConfigManager;

namespace {

LiveOpsManager* LiveOps() {
    return LiveOpsManager::IsInstanceValid() ? LiveOpsManager::Instance() : nullptr;
}

int Progress() {
    auto* liveOps = LiveOps();
    return liveOps ? liveOps->_endlessOfferProgress : 0;
}

int ChainLength() {
    return static_cast<int>(ConfigManager::ConfigEndlessOffer.Records().size());
}

}  // namespace

void UIEndlessOfferPopup::VisitFields(Platform::FieldVisitor& v) {
    UIPopupOrl::VisitFields(v);
    v.Field("_tweenTime", _tweenTime)
        .Field("_txtTimer", _txtTimer)
        .Field("_txtTitle", _txtTitle)
        .Field("_itemCount", _itemCount)
        .Field("_lstTransPos", _lstTransPos)
        .Field("_nodeTemplate", _nodeTemplate)
        .Field("_nodesContainer", _nodesContainer)
        .Field("_btnSwitchPurchaseType", _btnSwitchPurchaseType);
}

void UIEndlessOfferPopup::OnInit() {
    UIPopupOrl::OnInit();
    // The template only serves as the source for FillNodes; RewardsNodeEnqueue switches each copy
    // on.
    if (auto* t = _nodeTemplate.Get()) t->gameObject()->SetActive(false);
    Platform::Handle<UIEndlessOfferPopup> self(this);
    if (auto* b = _btnSwitchPurchaseType.Get())
        b->onClick.AddListener([self] {
            if (auto* me = self.Get()) me->OnClickSwitchPurchaseType();
        });
}

void UIEndlessOfferPopup::OnDestroy() {
    Unsubscribe();
    // The handle remembers which manager was subscribed to, and is null if that manager has
    // already gone.
    if (auto* liveOps = _purchaseListenTo.Get())
        liveOps->ON_ENDLESS_OFFER_PURCHASED() -= {this, &UIEndlessOfferPopup::OnEndlessOfferPurchased};
    UIPopupOrl::OnDestroy();
}

Platform::UI::RectTransform* UIEndlessOfferPopup::Slot(int i) const {
    // Gives null for an index outside the row, so callers test the result before reading a
    // position.
    return i >= 0 && i < SlotCount() ? _lstTransPos[static_cast<size_t>(i)].Get() : nullptr;
}

bool UIEndlessOfferPopup::IsFront(const EndlessOfferRewardItem* node) const {
    // The null test on node matters: the front handle may itself yield null, and two nulls would
    // compare equal.
    return node && !_queueNodes.empty() && _queueNodes.front().Get() == node;
}

void UIEndlessOfferPopup::OnShowing() {
    UIPopupOrl::OnShowing();
    _param = std::dynamic_pointer_cast<Param>(Parameter());
    const int progress = Progress();
    // A later show finds the queue still filled and keeps its nodes instead of adding a second
    // set.
    if (_queueNodes.empty()) _filling = StartCoroutine(FillNodes(progress));
    LogOfferTap(progress);
    auto* liveOps = LiveOps();
    if (!liveOps) return;
    // Comparing with the remembered manager keeps repeated shows from subscribing twice, while a
    // new manager instance still gets its subscription.
    if (_purchaseListenTo.Get() != liveOps) {
        // The purchase notice is heard also while hidden: a purchase may end after the popup closed.
        liveOps->ON_ENDLESS_OFFER_PURCHASED() += {this, &UIEndlessOfferPopup::OnEndlessOfferPurchased};
        _purchaseListenTo = Platform::Handle<LiveOpsManager>(liveOps);
    }
    if (!_listening) {
        liveOps->ON_ENDLESS_OFFER_TIME_CHANGE() += {this, &UIEndlessOfferPopup::DisplayTime};
        _listening = true;
    }
}

void UIEndlessOfferPopup::OnEndlessOfferPurchased() {
    EndlessOfferRewardItem::ClaimPendingPurchase();
}

void UIEndlessOfferPopup::OnHiding() {
    UIPopupOrl::OnHiding();
    // The callback is taken out of the parameter before it runs, so hiding again, even from inside
    // the callback, cannot run it twice.
    if (_param && _param->OnCloseCallback) std::exchange(_param->OnCloseCallback, nullptr)();
    Unsubscribe();
}

// Reached from both OnHiding and OnDestroy; the flag makes the second call harmless, and it is
// cleared even when the manager has gone, so the next show can subscribe afresh.
void UIEndlessOfferPopup::Unsubscribe() {
    if (_listening)
        if (auto* liveOps = LiveOps())
            liveOps->ON_ENDLESS_OFFER_TIME_CHANGE() -= {this, &UIEndlessOfferPopup::DisplayTime};
    _listening = false;
}

Platform::Async::Routine UIEndlessOfferPopup::FillNodes(int progress) {
    auto* tmpl = _nodeTemplate.Get();
    if (!tmpl) co_return;
    // Stops at whichever comes first, a full row or the end of the chain: with 4 slots, progress 8
    // and 10 entries, only entries 8 and 9 get nodes.
    for (int i = progress; i < progress + SlotCount() && i < ChainLength(); ++i) {
        auto* node = Platform::Object::Instantiate(tmpl, _nodesContainer.Get());
        node->SetPopup(this);
        RewardsNodeEnqueue(node, i);
        // Spaces the entrances one tween apart in real time, with the pause cut to whole
        // milliseconds: 0.2555 s becomes 0.255 s.
        co_await Platform::Async::WaitForSecondsRealtime(
            static_cast<float>(static_cast<int>(_tweenTime * 1000)) / 1000.0f);
    }
}

void UIEndlessOfferPopup::LogOfferTap(int progress) const {
    // The first paid node in view names the product; free nodes (any negative shop id) name none.
    for (int i = progress; i < progress + SlotCount() && i < ChainLength(); ++i) {
        const auto* node = ConfigManager::ConfigEndlessOffer.GetByIndex(i);
        if (!node || node->ShopId < 0) continue;
        const auto* record = ConfigManager::ConfigShop.GetById(node->ShopId);
        // A paid node without a shop record is passed over, and the search goes on to the next
        // node in view.
        if (!record) continue;
        OfferAnalytics::LogOfferTap(record->ProductId);
        return;
    }
}

void UIEndlessOfferPopup::DisplayTime(int64_t remaining) {
    if (auto* t = _txtTimer.Get()) t->SetText(ShopTimeText::HoursMinutesSeconds(remaining));
}

void UIEndlessOfferPopup::RewardsNodeEnqueue(EndlessOfferRewardItem* node, int index) {
    if (!node) return;
    // Read before the node is added, so it is the node's own position: with two nodes queued, the
    // new one heads for slot 2.
    const int to = static_cast<int>(_queueNodes.size());
    _queueNodes.emplace_back(node);
    node->gameObject()->SetActive(true);
    node->SetUp(index);
    // A node coming back from RewardsNodeDequeue is already listed; listing it again would make
    // SetPurchaseType update it twice.
    const bool known = std::any_of(_lstShownItem.begin(), _lstShownItem.end(),
                                   [node](const auto& h) { return h.Get() == node; });
    if (!known) _lstShownItem.emplace_back(node);
    StartCoroutine(MoveNodeOnPath(Platform::Handle<EndlessOfferRewardItem>(node), SlotCount() - 1, to));
}

Platform::Async::Routine UIEndlessOfferPopup::MoveNodeOnPath(Platform::Handle<EndlessOfferRewardItem> handle,
                                                             int from, int to) {
    namespace T = Platform::Tweening;
    auto* node = handle.Get();
    auto* rect = node ? node->RectTrans() : nullptr;
    if (!rect || !Slot(from)) co_return;
    // Starts at zero size so that the jump to the entry slot is not seen; the node grows only once
    // it is there.
    rect->SetLocalScale({0, 0, 1});
    auto sequence = T::TweenManager::Instance().CreateSequence();
    sequence->SetUpdate(true);
    sequence->Append(T::DOAnchorPos(rect, Slot(from)->anchoredPosition(), _tweenTime));
    sequence->Append(T::DOScale(rect, 1.0f, _tweenTime));
    // Visits each slot on the way instead of cutting across: entering at slot 3 for slot 1, it
    // passes slot 2. When the target is the entry slot itself, the loop adds nothing and the node
    // just grows in place.
    for (int slot = from - 1; slot >= to; --slot)
        if (auto* s = Slot(slot)) sequence->Append(T::DOAnchorPos(rect, s->anchoredPosition(), _tweenTime));
    while (sequence->IsActive() && !sequence->IsComplete()) co_await Platform::Async::NextFrame();
}

void UIEndlessOfferPopup::RewardsNodeDequeue() {
    namespace T = Platform::Tweening;
    if (_queueNodes.empty()) return;
    auto taken = _queueNodes.front();
    _queueNodes.pop_front();
    const int progress = Progress();
    for (size_t i = 0; i < _queueNodes.size(); ++i) {
        auto* node = _queueNodes[i].Get();
        if (!node) continue;
        if (auto* rect = node->RectTrans(); rect && Slot(static_cast<int>(i)))
            T::DOAnchorPos(rect, Slot(static_cast<int>(i))->anchoredPosition(), _tweenTime)->SetUpdate(true);
        // With progress already advanced, each node keeps its chain entry: after a step from 2 to
        // 3, the node that was second moves to position 0 and is set up again as entry 3.
        node->SetUp(static_cast<int>(i) + progress);
    }
    auto* node = taken.Get();
    auto* rect = node ? node->RectTrans() : nullptr;
    if (!rect) return;
    Platform::Handle<UIEndlessOfferPopup> self(this);
    T::DOScale(rect, 0.0f, _tweenTime)->SetUpdate(true).OnComplete([self, taken] {
        auto* popup = self.Get();
        if (!popup) return;
        // The index follows the last one in view: with 4 slots and progress 3, the remaining nodes
        // show 3 to 5 and the reused one becomes 4 + 3 - 1 = 6. It rejoins the queue only after
        // shrinking away, so the change of content is not seen.
        popup->RewardsNodeEnqueue(taken.Get(), popup->SlotCount() + Progress() - 1);
    });
}

void UIEndlessOfferPopup::SetPurchaseType(Game::Shop::PurchaseType type) {
    _purchaseType = type;
    // The type is stored before the nodes are told, and they are told for a switch in either
    // direction, not just to tokens.
    for (auto& node : _lstShownItem)
        if (auto* n = node.Get()) n->ChangeUIToQuorPurchase();
}

void UIEndlessOfferPopup::OnClickSwitchPurchaseType() {
    SetPurchaseType(_purchaseType == PurchaseType::IAP ? PurchaseType::QUOR : PurchaseType::IAP);
}

}  // namespace Game::Shop
