/*
 * Turns a store's request for confirmation into one Buy or Cancel answer. Present wraps the
 * product and the callback in a shared Param and opens the popup, OnShowing picks that Param up
 * and fills the labels, and the buttons answer and then close. The callback is moved out of the
 * Param before it is called, which keeps a second click, the hiding step or a failed opening from
 * answering again.
 */
#include "game/shop/UIPurchaseSheet.h"

#include "game/core/config/ConfigManager.h"
#include "kit/core/Log.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIManager.h"
#include "kit/utils/MathUtil.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::Shop {

REGISTER_COMPONENT(UIPurchaseSheet);

using Dask::Localization::LocalizationCategory;
using Dask::Localization::TextLocalizer;

void UIPurchaseSheet::Present(const Platform::StoreProduct& product, std::function<void(bool)> answer) {
    auto param = std::make_shared<Param>();
    param->Product = product;
    param->Answer = std::move(answer);
    if (Dask::UI::UIManager::ShowPopup("PurchaseSheet", param)) return;
    Game::Log::Error("[UIPurchaseSheet] the purchase sheet could not open; " + product.ProductId +
                     " is not bought");
    // The popup shares this Param, so an answer already taken there leaves nothing to call here.
    if (auto a = std::exchange(param->Answer, nullptr)) a(false);
}

// A product without a record in the shop table shows its raw id. Gem records put their amount
// before the word; the others are named by pack type alone.
std::string UIPurchaseSheet::ProductTitle(const std::string& productId) {
    const auto* record = Orl::Config::ConfigManager::ConfigShop.GetByProductId(productId);
    if (!record) return productId;
    if (record->Type == Orl::Config::PowerType::Gem)
        return ::Utilities::MathUtil::NiceCash(record->Amount) + " " +
               TextLocalizer::GetString("txtGem", LocalizationCategory::NONE);
    switch (record->PackType) {
        case Orl::Config::PackageType::NoAdsPack:
            return TextLocalizer::GetString("txtNoAdsPack", LocalizationCategory::Shop);
        case Orl::Config::PackageType::PremiumPack:
            return TextLocalizer::GetString("txtPremiumPack", LocalizationCategory::Shop);
        default:
            return TextLocalizer::GetString("txtPack", LocalizationCategory::Shop);
    }
}

void UIPurchaseSheet::VisitFields(Platform::FieldVisitor& v) {
    UIPopup::VisitFields(v);
    v.Field("_txtProduct", _txtProduct)
        .Field("_txtPrice", _txtPrice)
        .Field("_btnBuy", _btnBuy)
        .Field("_btnCancel", _btnCancel);
}

void UIPurchaseSheet::OnInit() {
    UIPopup::OnInit();
    Platform::Handle<UIPurchaseSheet> self(this);
    if (auto* b = _btnBuy.Get())
        b->onClick.AddListener([self] {
            if (auto* sheet = self.Get()) sheet->OnClickBuy();
        });
    if (auto* b = _btnCancel.Get())
        b->onClick.AddListener([self] {
            if (auto* sheet = self.Get()) sheet->OnClickCancel();
        });
}

void UIPurchaseSheet::OnShowing() {
    UIPopup::OnShowing();
    // A sheet shown again before the last answer went out cancels that one first.
    Answer(false);
    _param = std::dynamic_pointer_cast<Param>(Parameter());
    if (!_param) {
        Game::Log::Error("[UIPurchaseSheet] param is null");
        Hide(true);
        return;
    }
    if (auto* t = _txtProduct.Get()) t->SetText(ProductTitle(_param->Product.ProductId));
    if (auto* t = _txtPrice.Get()) t->SetText(_param->Product.PriceText);
}

void UIPurchaseSheet::OnClickBuy() {
    // Has to come before Hide: OnHiding answers false for a sheet still unanswered, which would
    // turn this purchase into a cancel.
    Answer(true);
    Hide(false);
}

void UIPurchaseSheet::OnClickCancel() {
    Answer(false);
    Hide(false);
}

void UIPurchaseSheet::OnHiding() {
    Answer(false);
    UIPopup::OnHiding();
}

void UIPurchaseSheet::Answer(bool buy) {
    if (!_param) return;
    // Emptied before the call, so a callback that closes or reopens the sheet cannot be run a
    // second time through it.
    auto answer = std::exchange(_param->Answer, nullptr);
    if (answer) answer(buy);
}

}  // namespace Game::Shop
