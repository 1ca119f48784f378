#pragma once
// One node of the endless offer: the rewards of its chain record, its price (free, the store's
// price or the token price) and whether it is the front node, the only one that can be taken.
#include "game/core/config/ConfigEndlessOffer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game::UI {
class UIListItem;
}

namespace Game::Shop {

class UIEndlessOfferPopup;

class EndlessOfferRewardItem : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;

    void SetUp(int index);
    void OnClickNode();
    void OnFinalNodeClaimed();
    void ChangeUIToQuorPurchase();

    void SetPopup(UIEndlessOfferPopup* popup);
    Platform::UI::RectTransform* RectTrans() const { return _rectTrans.Get(); }
    const Orl::Config::ConfigEndlessOfferRecord* Record() const { return _record; }
    bool IsFront() const { return _isFront; }
    bool IsLockShown() const;
    bool IsTokenPriceShown() const;
    std::string PriceText() const;
    std::string TokenPriceText() const;
    // The grant path granted an endless-offer pack: the node whose purchase it was is claimed.
    static void ClaimPendingPurchase();

private:
    // The claim of a taken node: the progress moves on and the chain slides.
    void Claim();

    Platform::Handle<UIEndlessOfferPopup> _popup;
    Platform::Handle<Game::UI::UIListItem> _listReward;
    Platform::Handle<Platform::UI::Text> _txtPrice, _txtTokenPrice;
    Platform::Handle<Platform::GameObject> _imgLock;
    Platform::Handle<Platform::UI::RectTransform> _rectTrans;
    Platform::Handle<Platform::GameObject> _bgBlue, _bgGreen;
    Platform::Handle<Platform::UI::Button> _btnNode;
    bool _isFront = false;
    Orl::Config::ConfigEndlessOfferRecord* _record = nullptr;
};

}  // namespace Game::Shop
