#pragma once
// The live event's endless offer: a chain of reward nodes, free or paid, taken strictly in order.
// A few nodes show along a path; only the front one can be taken. Taking it slides the others one
// place forward and brings the taken node back at the end of the path as the next node of the
// chain. Taking the chain's last node closes the popup and removes its button.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "game/shop/ShopItemId.h"
#include "game/ui/UIPopupOrl.h"
#include "platform/async/Routine.h"
#include "platform/engine/Handle.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game::LiveOps {
class LiveOpsManager;
}

namespace Game::Shop {

class EndlessOfferRewardItem;

class UIEndlessOfferPopup : public Game::UI::UIPopupOrl {
public:
    struct Param : Dask::UI::UIPopupParam {
        int64_t EndTime = 0;
        std::function<void()> OnCloseCallback;
    };

    void VisitFields(Platform::FieldVisitor& v) override;
    void OnDestroy() override;

    void RewardsNodeEnqueue(EndlessOfferRewardItem* node, int index);
    void RewardsNodeDequeue();
    Platform::Async::Routine MoveNodeOnPath(Platform::Handle<EndlessOfferRewardItem> node, int from, int to);
    void DisplayTime(int64_t remaining);
    void OnClickSwitchPurchaseType();
    void OnEndlessOfferPurchased();

    Game::Shop::PurchaseType PurchaseType() const { return _purchaseType; }
    void SetPurchaseType(Game::Shop::PurchaseType type);
    const std::deque<Platform::Handle<EndlessOfferRewardItem>>& QueueNodes() const { return _queueNodes; }
    const std::vector<Platform::Handle<EndlessOfferRewardItem>>& ShownItems() const { return _lstShownItem; }
    int SlotCount() const { return static_cast<int>(_lstTransPos.size()); }
    Platform::UI::RectTransform* Slot(int i) const;
    float TweenTime() const { return _tweenTime; }
    // Whether a node is the front of the queue.
    bool IsFront(const EndlessOfferRewardItem* node) const;

protected:
    void OnShowing() override;
    void OnHiding() override;
    void OnInit() override;

private:
    Platform::Async::Routine FillNodes(int progress);
    void LogOfferTap(int progress) const;
    void Unsubscribe();

    float _tweenTime = 0.2f;
    Platform::Handle<Platform::UI::Text> _txtTimer;
    Platform::Handle<Platform::UI::Text> _txtTitle;
    int _itemCount = 6;
    std::vector<Platform::Handle<Platform::UI::RectTransform>> _lstTransPos;
    std::deque<Platform::Handle<EndlessOfferRewardItem>> _queueNodes;
    Platform::Handle<EndlessOfferRewardItem> _nodeTemplate;
    Platform::Handle<Platform::Transform> _nodesContainer;
    std::vector<Platform::Handle<EndlessOfferRewardItem>> _lstShownItem;
    std::shared_ptr<Param> _param;
    Game::Shop::PurchaseType _purchaseType = Game::Shop::PurchaseType::IAP;
    Platform::Handle<Platform::UI::Button> _btnSwitchPurchaseType;
    Platform::Async::Coroutine _filling;
    bool _listening = false;
    Platform::Handle<Game::LiveOps::LiveOpsManager> _purchaseListenTo;
};

}  // namespace Game::Shop
