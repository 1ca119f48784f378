/*
 * Prices a shop record and passes its purchase on to IAPManager. The price functions look the
 * product up at the moment of the call and fall back to the record's own price when the store has
 * none. TokenPriceText and Buy share TokenPrice, so the number shown and the number sent follow
 * one rule.
 */
#include "game/shop/ShopPurchase.h"

#include <fmt/format.h>

#include "game/shop/IAPManager.h"
#include "game/shop/UIShopItem.h"
#include "kit/core/Log.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIManager.h"

namespace Game::Shop::ShopPurchase {

namespace {
double TokenPrice(const Orl::Config::ConfigShopRecord& record) {
    const auto product = UIShopItem::StoreProduct(record.ProductId);
    // Both sources are scaled alike: a price of 4990 becomes 4.99 tokens.
    return product ? product->LocalPrice * 0.001 : static_cast<double>(record.Price) * 0.001;
}
}  // namespace

bool IsKnown(const Orl::Config::ConfigShopRecord& record) {
    return UIShopItem::StoreProduct(record.ProductId).has_value();
}

std::string PriceText(const Orl::Config::ConfigShopRecord& record) {
    const auto product = UIShopItem::StoreProduct(record.ProductId);
    return product ? product->PriceText : fmt::format("{}", record.Price);
}

std::string TokenPriceText(const Orl::Config::ConfigShopRecord& record) {
    return fmt::format("{}", TokenPrice(record));
}

void Buy(const Orl::Config::ConfigShopRecord& record, PurchaseType type, std::function<void(bool)> done) {
    auto* iap = IAPManager::Instance();
    if (!iap || record.ProductId.empty()) {
        Game::Log::Error("[ShopPurchase] no store or no product for shop record " +
                         std::to_string(record.Id) + ": nothing is bought");
        // done may be empty, which is its default, so it is tested here; on the two paths below it
        // is moved into IAPManager, which takes over calling it.
        if (done) done(false);
        return;
    }
    if (type == PurchaseType::QUOR)
        iap->PurchaseAProduct(record.ProductId, static_cast<float>(TokenPrice(record)), std::move(done));
    else
        iap->Purchase(record.ProductId, std::move(done));
}

void ShowAlreadyPurchased() {
    Dask::UI::UIManager::ShowAlertMessage(
        Dask::Localization::TextLocalizer::GetString("txtAlreadyPurchased",
                                                     Dask::Localization::LocalizationCategory::NONE),
        Dask::UI::AlertType::Error);
}

}  // namespace Game::Shop::ShopPurchase
