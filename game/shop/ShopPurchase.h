#pragma once
// What the pack and offer popups share about a shop record on sale: its prices as the store (or,
// before the catalogue came, the shop table) gives them, the purchase through the store or with
// tokens, and the alert for a pack that is owned already.
#include <functional>
#include <string>

#include "game/core/config/ConfigShop.h"
#include "game/shop/ShopItemId.h"

namespace Game::Shop::ShopPurchase {

// Whether the store knows the record's product (its prices are the store's then).
bool IsKnown(const Orl::Config::ConfigShopRecord& record);
// The store's price text, else the table's price.
std::string PriceText(const Orl::Config::ConfigShopRecord& record);
// The token price shown: the store's local price x 0.001 (the table's before the catalogue came).
std::string TokenPriceText(const Orl::Config::ConfigShopRecord& record);
// Buys the record's product: at the store, or with tokens sending the token price that was shown
// (the server refuses a price that is not its own). done(true) once granted.
void Buy(const Orl::Config::ConfigShopRecord& record, PurchaseType type, std::function<void(bool)> done = {});
void ShowAlreadyPurchased();

}  // namespace Game::Shop::ShopPurchase
