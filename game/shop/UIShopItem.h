#pragma once
// One entry of the shop sold for gems or through the store: its amount, its price (store, token or
// gem price, the old price and the discount of a timed offer with its countdown) and its purchase.
// An entry whose product the store does not report yet shows the table price, is inactive, and
// retries the store's price once a second.
#include <optional>
#include <string>

#include "game/core/config/ConfigShop.h"
#include "game/core/data/OrlItem.h"
#include "game/services/AdsType.h"
#include "platform/async/Routine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/services/InAppStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Game::UI {
class UIIcon;
}

namespace Game::Shop {

class UIShopPopup;

class UIShopItem : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;

    void Setup(Orl::Config::ConfigShopRecord* record, Orl::Config::ConfigShopRecord* discountRecord);
    void OnButtonClick();
    void OnClickDisabledItem();
    void ChangeUIToQuorPurchase();
    void SetBgDisable(bool disabled);
    static Orl::OrlItemType ConvertPowerType(Orl::Config::PowerType type);
    static Game::Services::AdsType GetAdsTypeFromType(int) { return Game::Services::AdsType::Unknown; }

    bool IsActive() const { return _isActive; }
    int64_t CashAmount() const { return _cashAmount; }
    const Orl::Config::ConfigShopRecord* Record() const { return _record; }
    const Orl::Config::ConfigShopRecord* DiscountRecord() const { return _discountRecord; }

    // The store's view of a product: none without a store or before its catalogue came.
    static std::optional<Platform::StoreProduct> StoreProduct(const std::string& productId);
    // A local price as the token price shows it (price x 0.001).
    static std::string TokenPriceText(double localPrice);

private:
    Platform::Async::Routine RefreshPrice();
    Platform::Async::Routine CountDownTime();
    void StopRoutines();
    void FillPrices(bool fromStore);
    void Buy(const Orl::Config::ConfigShopRecord& r);
    void BuyForGems(const Orl::Config::ConfigShopRecord& r, Orl::OrlItemType type, int64_t amount,
                    Orl::ResourceSink sink);
    void Rebuild();
    void Bind();

    Platform::Handle<UIShopPopup> _shopView;
    Platform::Handle<Platform::UI::Text> _txtAmount, _txtPrice, _txtPriceToken;
    Platform::Handle<Platform::GameObject> _bgDisable;
    Platform::Handle<Game::UI::UIIcon> _uiIcon;
    Platform::Handle<Platform::UI::Text> _oldPriceText, _oldPriceTokenText, _discountText, _txtTimer;
    Platform::Handle<Platform::GameObject> _timer, _discount, _tokenUIGroup, _priceUIGroup;
    Platform::Handle<Platform::UI::Button> _button, _disabledButton;
    Orl::Config::ConfigShopRecord* _record = nullptr;
    Orl::Config::ConfigShopRecord* _discountRecord = nullptr;
    bool _isActive = true;
    bool _bound = false;
    int64_t _cashAmount = 0;
    Platform::Async::Coroutine _countDown;
    Platform::Async::Coroutine _refreshPrice;
};

// A section's entries and its title: the title hides when no entry is left visible.
class UIShopItemContainer : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Setup() { RemoveOffer(); }
    void RemoveOffer();

private:
    std::vector<Platform::Handle<Platform::GameObject>> _items;
    Platform::Handle<Platform::GameObject> _title;
};

}  // namespace Game::Shop
