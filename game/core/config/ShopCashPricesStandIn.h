#pragma once
// Stands in for the shop's cash packs until the shop prices them: there is no cash price, so both
// bases are 0 and an attendance day's formula cash is 0.
#include "game/core/config/IShopCashPrices.h"

namespace Orl::Config {

class ShopCashPricesStandIn final : public IShopCashPrices {
public:
    int Lowest() const override { return 0; }
    int Highest() const override { return 0; }
    std::string_view ImplementationName() const override { return "ShopCashPricesStandIn"; }
    bool IsStandIn() const override { return true; }
};

}  // namespace Orl::Config
