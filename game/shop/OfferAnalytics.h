#pragma once
// The analytics of an offer popup shown with a product on sale.
#include <string>

namespace Game::Shop::OfferAnalytics {

// "offer_tap" with the world's gameplay mode, its hotel level and the product on sale.
void LogOfferTap(const std::string& productId);

}  // namespace Game::Shop::OfferAnalytics
