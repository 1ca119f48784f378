#pragma once
// The shop's cash prices for the attendance formulas: the lowest and highest price of the places
// on sale now, as the shop's controller reads them (0 with no shop in the scene).
#include "game/core/config/IShopCashPrices.h"

namespace Game::Shop {

class ShopCashPrices final : public Orl::Config::IShopCashPrices {
public:
    int Lowest() const override;
    int Highest() const override;
    std::string_view ImplementationName() const override { return "ShopCashPrices"; }
};

}  // namespace Game::Shop
