#pragma once
// The shop's server side: the product table (built from the game's shop table), store orders and
// the receipts the server signs for them, the grant of a receipt (checked, consumed once, recorded
// as an entitlement) and the token purchase of a product at the server's price. Each function
// works only through its FunctionContext, so a call can be run again from scratch.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/backend/BackendServer.h"

namespace Orl::Config {
class ConfigShop;
}

namespace Server {

struct ShopProduct {
    std::string ProductId;
    int ShopId = 0;
    // The store price in the catalogue's currency, and its text as the store shows it.
    double Price = 0;
    std::string PriceText;
    std::string CurrencyCode = "USD";
    // The pack's contents as an item-list text ("2_80;3_10").
    std::string Rewards;
    int PackType = 0;
    int Type = 0;
    int World = 0;
    int SkinId = -1;
    bool Consumable = true;
    bool TokenPurchasable = false;
    // What a token purchase charges: the store price x 0.001, the figure the screens show.
    double TokenPrice = 0;
};

class ShopProductTable {
public:
    // Every record with a product id; records without one are sold for gems in the game, not here.
    static ShopProductTable FromConfigShop(const Orl::Config::ConfigShop& shop);
    // The shop table under contentDir/Configs; empty (logged) when it cannot be read.
    static ShopProductTable Load(const std::filesystem::path& contentDir);

    const ShopProduct* Find(const std::string& productId) const;
    const std::vector<ShopProduct>& All() const { return _products; }

private:
    std::vector<ShopProduct> _products;
};

class ShopFunctions {
public:
    // "ShopCatalog", "ShopCreateOrder", "ShopGrantPurchase", "ShopFinishOrder" and
    // "ShopTokenPurchase". A granted order is granted again (the same grant, recorded once) until
    // the client finishes it, so a client stopped before saving loses nothing; after that its
    // receipt is refused.
    // "QUORPurchase" (the token purchase the game sends, its price encrypted) is answered by the
    // shop for the products it sells and by otherTokenProducts, when given, for the rest.
    static void Register(Backend::BackendServer& server, ShopProductTable products,
                         Backend::ServerFunction otherTokenProducts = {});

    // The signed text of a receipt's fields (what the signature covers).
    static std::string ReceiptPayload(const std::string& orderId, const std::string& productId,
                                      const std::string& playerId, int64_t timeMs);
};

}  // namespace Server
