#pragma once
// The fund's ticket packs of one world side by side (silver, gold, and both), each with the
// rewards it opens, its store or token price and, during a fund sale, its discount and countdown.
// A bought pack is granted by the grant path, which then closes this popup.
#include <functional>
#include <memory>
#include <vector>

#include "game/shop/ShopItemId.h"
#include "kit/ui/UIPopup.h"
#include "platform/engine/Handle.h"

namespace Game::Shop {

class UIFundPackItem;

class UIFundPackPopup : public Dask::UI::UIPopup {
public:
    struct Param : Dask::UI::UIPopupParam {
        std::function<void()> OnClosedCallback;
        int World = 0;
    };

    // Opens the packs of a world, with a close callback that does nothing.
    static bool Open(int world);

    void VisitFields(Platform::FieldVisitor& v) override;
    void SetUp();
    Game::Shop::PurchaseType PurchaseType() const { return _purchaseType; }
    void SetPurchaseType(Game::Shop::PurchaseType type);
    void OnClickSwitchPurchaseType();
    // A purchase of this popup finished: every pack shows whether it is owned now.
    void OnPurchaseSuccess();
    const std::vector<Platform::Handle<UIFundPackItem>>& PackList() const { return _packList; }
    int World() const { return _param ? _param->World : 0; }

protected:
    void OnInit() override;
    void OnHiding() override;
    void OnShowing() override;

private:
    Platform::Handle<Platform::UI::Button> _btnSwitchPurchaseType;
    std::vector<Platform::Handle<UIFundPackItem>> _packList;
    std::shared_ptr<Param> _param;
    Game::Shop::PurchaseType _purchaseType = Game::Shop::PurchaseType::IAP;
};

}  // namespace Game::Shop
