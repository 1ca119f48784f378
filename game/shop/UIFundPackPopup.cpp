/*
 * Shows the ticket packs of one world and keeps them on the same purchase type. Open puts the
 * world into a parameter, OnShowing reads it back, and SetUp hands it to each pack item; a switch
 * of purchase type runs the same SetUp again. The items are given this popup once in OnInit, ahead
 * of their first setup.
 */
#include "game/shop/UIFundPackPopup.h"

#include "game/shop/UIFundPackItem.h"
#include "kit/core/Log.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/ui/Button.h"

namespace Game::Shop {

REGISTER_COMPONENT(UIFundPackPopup);

bool UIFundPackPopup::Open(int world) {
    auto param = std::make_shared<Param>();
    param->World = world;
    param->OnClosedCallback = [] {};
    return Dask::UI::UIManager::ShowPopup("FundPopup", param);
}

void UIFundPackPopup::VisitFields(Platform::FieldVisitor& v) {
    UIPopup::VisitFields(v);
    v.Field("_packList", _packList).Field("_btnSwitchPurchaseType", _btnSwitchPurchaseType);
}

void UIFundPackPopup::OnInit() {
    UIPopup::OnInit();
    for (auto& item : _packList)
        if (auto* i = item.Get()) i->SetPopup(this);
    // The listener holds a handle, not a bare this, so a click that comes after the popup is gone
    // finds null and does nothing.
    Platform::Handle<UIFundPackPopup> self(this);
    if (auto* b = _btnSwitchPurchaseType.Get())
        b->onClick.AddListener([self] {
            if (auto* me = self.Get()) me->OnClickSwitchPurchaseType();
        });
}

void UIFundPackPopup::OnShowing() {
    UIPopup::OnShowing();
    _param = std::dynamic_pointer_cast<Param>(Parameter());
    if (!_param) {
        Game::Log::Error("[UIFundPackPopup] param is null");
        return;
    }
    SetUp();
}

void UIFundPackPopup::SetUp() {
    // SetPurchaseType may come before the first showing, when no world is known; the type is kept
    // and OnShowing sets the packs up later.
    if (!_param) return;
    for (auto& item : _packList)
        if (auto* i = item.Get()) i->SetUp(_param->World);
}

void UIFundPackPopup::SetPurchaseType(Game::Shop::PurchaseType type) {
    _purchaseType = type;
    SetUp();
}

void UIFundPackPopup::OnClickSwitchPurchaseType() {
    SetPurchaseType(_purchaseType == PurchaseType::IAP ? PurchaseType::QUOR : PurchaseType::IAP);
}

void UIFundPackPopup::OnPurchaseSuccess() {
    for (auto& item : _packList)
        if (auto* i = item.Get()) i->RefreshPurchaseState();
}

void UIFundPackPopup::OnHiding() {
    // The callback is emptied before it runs, so a second hide with the same parameter cannot call
    // it again.
    if (_param && _param->OnClosedCallback) std::exchange(_param->OnClosedCallback, nullptr)();
    UIPopup::OnHiding();
    for (auto& item : _packList)
        if (auto* i = item.Get()) i->Hide();
}

}  // namespace Game::Shop
