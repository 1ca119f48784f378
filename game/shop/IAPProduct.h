#pragma once
// A bought product as the grant path sees it: the store's id, and for analytics its local price
// and currency code. A purchase the server granted also carries the server's grant (the rewards it
// recorded and the order it consumed), which the grant path applies instead of its own table.
#include <optional>
#include <string>

namespace Game::Shop {

struct ServerGrant {
    std::string OrderId;
    // The item-list text the server granted ("2_80;3_10").
    std::string Rewards;
};

struct IAPProduct {
    std::string Id;
    double LocalPrice = 0;
    std::string CurrencyCode;
    std::optional<ServerGrant> Grant;
};

}  // namespace Game::Shop
