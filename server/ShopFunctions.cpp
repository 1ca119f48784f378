/*
 * Sells the shop's products in two ways: against a receipt the server signs for a stored order, or
 * for tokens out of the player's wallet. An order passes through three calls in turn: creating it
 * returns the signed receipt, granting checks the receipt against the order and marks it consumed,
 * and finishing closes it for good. A token purchase stores no order; it charges the wallet and
 * grants in one call. Both ways add to the same entitlement list and build the same kind of grant
 * answer, whose contents come from the product table.
 */
#include "server/ShopFunctions.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "game/core/config/ConfigShop.h"
#include "platform/engine/Log.h"
#include "platform/text/BoundedJson.h"
#include "platform/text/Crypto.h"
#include "platform/text/Guid.h"
#include "server/GameFunctions.h"

namespace Server {

using namespace Server::Backend;
using json = nlohmann::json;

namespace {

// Orders of older servers, all in one record; each order now has a record of its own, so that
// granting one order never rewrites (or, between two processes, loses) another.
constexpr const char* kOrdersKey = "ShopOrders";
constexpr const char* kOrderKeyPrefix = "ShopOrder.";
constexpr const char* kEntitlementsKey = "ShopEntitlements";

// A missing key, a value of another type or an argument that is no object gives an empty text,
// which the product and order lookups treat as not found.
std::string Str(const json& j, const char* key) {
    return j.is_object() && j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

// Adds only the keys that are absent, so answers that bring their own Error or Modifiers keep
// them.
json HostAnswer(json own) {
    if (!own.contains("Error")) own["Error"] = "";
    if (!own.contains("ApiLog")) own["ApiLog"] = json::object();
    if (!own.contains("Modifiers")) own["Modifiers"] = nullptr;
    return own;
}

json Refusal(const std::string& why) {
    return HostAnswer({{"Success", false}, {"Error", why}});
}

// Cents as the store writes them ("$0.99").
std::string PriceText(double price) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "$%.2f", price);
    return buf;
}

// The pack's contents and kind are not part of the catalogue entry; the rewards reach the client
// with the grant.
json ProductJson(const ShopProduct& p) {
    return json{{"ProductId", p.ProductId},
                {"ShopId", p.ShopId},
                {"Price", p.Price},
                {"PriceText", p.PriceText},
                {"CurrencyCode", p.CurrencyCode},
                {"Consumable", p.Consumable},
                {"TokenPurchasable", p.TokenPurchasable},
                {"TokenPrice", p.TokenPrice}};
}

// What a pack gives, in the form the client's grant record reads.
json GrantModifiers(const ShopProduct& p) {
    json m = json::object();
    int64_t coin = 0, gem = 0, clover = 0;
    size_t start = 0;
    const std::string& text = p.Rewards;
    // The last entry has no ';' after it, so end is the text's size and start moves one past it,
    // which ends the loop. A trailing ';' yields one empty entry, skipped for want of a '_'.
    while (start <= text.size() && !text.empty()) {
        const size_t end = std::min(text.find(';', start), text.size());
        const std::string entry = text.substr(start, end - start);
        // The type stands before the first '_' and the count after the last. "2_80;3_10" gives 80
        // gems and 10 clovers, and in an entry of three parts such as "1_5_20" the middle is
        // passed over: 20 coins.
        const auto cut = entry.rfind('_');
        if (cut != std::string::npos) {
            // Both numbers are read before anything is added, so an entry that does not parse adds
            // nothing and the remaining ones still count.
            try {
                const int type = std::stoi(entry.substr(0, entry.find('_')));
                const int64_t count = std::stoll(entry.substr(cut + 1));
                if (type == 1) coin += count;
                if (type == 2) gem += count;
                if (type == 3) clover += count;
            } catch (const std::exception&) {
            }
        }
        start = end + 1;
    }
    if (coin > 0) m["AddCoin"] = coin;
    if (gem > 0) m["AddGem"] = gem;
    if (clover > 0) m["AddClover"] = clover;
    // Tickets and the removal of ads by the pack kind (the shop table's codes).
    if (p.PackType == 5) m["AddTicketSilver"] = p.World;
    if (p.PackType == 6) m["AddTicketGold"] = p.World;
    if (p.PackType == 12) m["AddTicketSilverGold"] = p.World;
    // The ticket kinds remove ads as well: kind 5 with World 3 gives AddTicketSilver 3 and
    // AddNoAds 1, while kinds 4 and 7 add only AddNoAds here.
    if (p.PackType == 4 || p.PackType == 7 || p.PackType == 5 || p.PackType == 6 || p.PackType == 12)
        m["AddNoAds"] = 1;
    return m;
}

json GrantAnswer(const ShopProduct& p, const std::string& orderId) {
    return HostAnswer({{"Success", true},
                       {"OrderId", orderId},
                       {"ProductId", p.ProductId},
                       {"Rewards", p.Rewards},
                       {"Modifiers", GrantModifiers(p)}});
}

json LoadObject(FunctionContext& ctx, const char* key) {
    auto j = ctx.GetJson(ctx.PlayerId, DataScope::Internal, key).value_or(json::object());
    return j.is_object() ? j : json::object();
}

// The order's own record is looked up before the old shared one, and that sequence matters:
// SaveOrder writes only own records, so the copy in the shared record may still show a granted
// order as not consumed.
std::optional<json> LoadOrder(FunctionContext& ctx, const std::string& orderId) {
    if (orderId.empty()) return std::nullopt;
    if (auto own = ctx.GetJson(ctx.PlayerId, DataScope::Internal, kOrderKeyPrefix + orderId);
        own && own->is_object())
        return own;
    auto old = LoadObject(ctx, kOrdersKey);
    if (old.contains(orderId) && old[orderId].is_object()) return old[orderId];
    return std::nullopt;
}

// Saving an order that came from the shared record gives it a record of its own; the old copy
// stays behind and is no longer reached.
void SaveOrder(FunctionContext& ctx, const std::string& orderId, const json& order) {
    ctx.SetJson(ctx.PlayerId, DataScope::Internal, kOrderKeyPrefix + orderId, order);
}

// The unit of charged follows how: the store price for "Store", the token price for "Token".
void RecordEntitlement(FunctionContext& ctx, const ShopProduct& p, const std::string& orderId,
                       const char* how, double charged) {
    auto list = ctx.GetJson(ctx.PlayerId, DataScope::Internal, kEntitlementsKey).value_or(json::array());
    if (!list.is_array()) list = json::array();
    // An order is an entitlement once, whatever asks for it again.
    for (const auto& e : list)
        if (e.is_object() && e.value("OrderId", std::string()) == orderId) return;
    list.push_back(json{{"ProductId", p.ProductId},
                        {"OrderId", orderId},
                        {"Paid", how},
                        {"Charged", charged},
                        {"Time", ctx.NowMs}});
    ctx.SetJson(ctx.PlayerId, DataScope::Internal, kEntitlementsKey, list);
}

// One instance serves all the shop's handlers. Its methods are const and keep nothing between
// calls; whatever must last goes through the FunctionContext.
class Shop {
public:
    explicit Shop(ShopProductTable products) : _products(std::move(products)) {}

    json Catalog(FunctionContext&, const json&) const {
        json list = json::array();
        for (const auto& p : _products.All()) list.push_back(ProductJson(p));
        return HostAnswer({{"Products", list}});
    }

    json CreateOrder(FunctionContext& ctx, const json& arg) const {
        const auto* product = _products.Find(Str(arg, "ProductId"));
        if (!product) return Refusal("Unknown product");
        const auto& secret = ctx.Settings().ReceiptSecret;
        // Checked before the order is saved, so a server without a receipt secret leaves no order
        // behind that could not be granted.
        if (secret.empty()) throw FunctionError("Purchases are not configured");
        const std::string orderId = Platform::Guid::NewGuid();
        SaveOrder(ctx, orderId,
                  json{{"ProductId", product->ProductId},
                       {"Price", product->Price},
                       {"Time", ctx.NowMs},
                       {"Consumed", false}});
        // Time must be the same value that goes into the signed payload, because GrantPurchase
        // rebuilds that payload from the receipt's own fields.
        const json receipt{
            {"OrderId", orderId},
            {"ProductId", product->ProductId},
            {"PlayerId", ctx.PlayerId},
            {"Time", ctx.NowMs},
            {"Signature", Platform::Crypto::HmacSha256Hex(
                              secret, ShopFunctions::ReceiptPayload(orderId, product->ProductId, ctx.PlayerId,
                                                                    ctx.NowMs))}};
        return HostAnswer({{"Success", true}, {"OrderId", orderId}, {"Receipt", receipt.dump()}});
    }

    json GrantPurchase(FunctionContext& ctx, const json& arg) const {
        const auto receipt = Platform::BoundedJson::Parse(Str(arg, "Receipt"));
        if (receipt.is_discarded() || !receipt.is_object()) return Refusal("Receipt could not be read");
        const auto orderId = Str(receipt, "OrderId");
        const auto productId = Str(receipt, "ProductId");
        const auto playerId = Str(receipt, "PlayerId");
        const auto signature = Str(receipt, "Signature");
        if (!receipt.contains("Time") || !receipt["Time"].is_number_integer())
            return Refusal("Receipt could not be read");
        // The time serves only to rebuild the signed text; it is not compared with the clock.
        const int64_t time = receipt["Time"].get<int64_t>();
        const auto& secret = ctx.Settings().ReceiptSecret;
        if (secret.empty()) throw FunctionError("Purchases are not configured");
        const auto expected = Platform::Crypto::HmacSha256Hex(
            secret, ShopFunctions::ReceiptPayload(orderId, productId, playerId, time));
        // The signature is settled before the receipt's fields are used for any lookup. Changing
        // one field, say the product id, changes the rebuilt text and with it the expected
        // signature.
        if (signature.empty() || !Platform::Crypto::ConstantTimeEquals(signature, expected))
            return Refusal("Receipt signature is not valid");
        // A correctly signed receipt still counts only for the player it was issued to.
        if (playerId != ctx.PlayerId) return Refusal("Receipt belongs to another player");
        auto stored = LoadOrder(ctx, orderId);
        if (!stored) return Refusal("No such order");
        auto& order = *stored;
        if (Str(order, "ProductId") != productId) return Refusal("Receipt does not match its order");
        const auto* product = _products.Find(productId);
        if (!product) return Refusal("Unknown product");
        // Must come before the Consumed test: a finished order is consumed too, so the other way
        // round it would be granted again on every call.
        if (order.value("Finished", false)) return Refusal("Order already consumed");
        if (order.value("Consumed", false)) {
            // Granted but not yet finished by the client: the client may have lost the answer (it
            // stopped before saving the grant), so the same grant comes again; the entitlement is
            // recorded once and the client keeps the orders it has applied.
            auto again = GrantAnswer(*product, orderId);
            again["Redelivered"] = true;
            return again;
        }
        // Marks the order before answering, so a later call with the same receipt takes the
        // redelivery branch above until FinishOrder closes it.
        order["Consumed"] = true;
        order["ConsumedTime"] = ctx.NowMs;
        SaveOrder(ctx, orderId, order);
        RecordEntitlement(ctx, *product, orderId, "Store", product->Price);
        return GrantAnswer(*product, orderId);
    }

    // The client saved the grant: from now on the receipt is spent for good.
    json FinishOrder(FunctionContext& ctx, const json& arg) const {
        const auto orderId = Str(arg, "OrderId");
        auto stored = LoadOrder(ctx, orderId);
        if (!stored) return Refusal("No such order");
        auto& order = *stored;
        // Finishing an order that was not granted would make GrantPurchase refuse it, and the
        // player would never get the pack.
        if (!order.value("Consumed", false)) return Refusal("Order not granted");
        // A repeated finish writes nothing and still answers success, so a client that lost the
        // answer can ask again.
        if (!order.value("Finished", false)) {
            order["Finished"] = true;
            SaveOrder(ctx, orderId, order);
        }
        return HostAnswer({{"Success", true}, {"OrderId", orderId}});
    }

    json TokenPurchase(FunctionContext& ctx, const json& arg) const {
        const auto* product = _products.Find(Str(arg, "ProductId"));
        if (!product || !product->TokenPurchasable) return Refusal("Unknown product");
        // The client sends the price it showed (in the clear, or encrypted in a token purchase
        // request): a purchase at any other price is refused rather than charged at a figure the
        // player did not see.
        if (arg.contains("EncryptData")) {
            const auto shown = GameFunctions::ReadEncryptedNumber(ctx, arg);
            if (!shown) return Refusal("Payload could not be read");
            if (std::fabs(*shown - product->TokenPrice) > 1e-9) return Refusal("Price has changed");
        } else if (arg.contains("ShownPrice")) {
            if (!arg["ShownPrice"].is_number() ||
                std::fabs(arg["ShownPrice"].get<double>() - product->TokenPrice) > 1e-9)
                return Refusal("Price has changed");
        }
        json wallet = GameFunctions::LoadWalletRecord(ctx, ctx.PlayerId);
        // A wallet without a QUOR entry counts as holding 0.
        const double balance = wallet["Points"].value("QUOR", 0.0);
        // The small allowance absorbs rounding left by earlier subtractions: a balance of
        // 0.98999999999 still pays a price of 0.99.
        if (balance + 1e-9 < product->TokenPrice) return Refusal("Not enough QUOR");
        wallet["Points"]["QUOR"] = balance - product->TokenPrice;
        GameFunctions::SaveWalletRecord(ctx, ctx.PlayerId, wallet);
        // No order record is stored under this id, so it cannot be granted again or finished. Each
        // call makes a new id and is a purchase of its own.
        const std::string orderId = "token-" + Platform::Guid::NewGuid();
        RecordEntitlement(ctx, *product, orderId, "Token", product->TokenPrice);
        auto answer = GrantAnswer(*product, orderId);
        // The client gets the wallet as it stands after the charge, together with the pack's own
        // modifiers.
        answer["Modifiers"]["SEIWalletData"] = wallet;
        answer["ApiLog"] = {{"Price", product->TokenPrice}};
        return answer;
    }

    bool Sells(const std::string& productId) const { return _products.Find(productId) != nullptr; }

private:
    ShopProductTable _products;
};

}  // namespace

ShopProductTable ShopProductTable::FromConfigShop(const Orl::Config::ConfigShop& shop) {
    ShopProductTable table;
    for (const auto& record : shop.Records()) {
        if (record.ProductId.empty()) continue;
        ShopProduct p;
        p.ProductId = record.ProductId;
        p.ShopId = record.Id;
        // Rounds to whole cents to drop float noise: 0.99 held as a float widens to about
        // 0.9900000095, times 100 rounds to 99, and that gives 0.99.
        p.Price = std::round(static_cast<double>(record.Price) * 100.0) / 100.0;
        p.PriceText = PriceText(p.Price);
        p.Rewards = record.Rewards;
        p.PackType = static_cast<int>(record.PackType);
        p.Type = static_cast<int>(record.Type);
        p.World = record.World;
        p.SkinId = record.SkinId;
        // Anything but the exact text "NonConsumable", an empty field included, makes the product
        // consumable.
        p.Consumable = record.ProductType != "NonConsumable";
        p.TokenPurchasable = record.QuorPurchasable;
        // Worked out in float on purpose of matching: near 0.1 (a store price near 100) floats lie
        // about 7.5e-9 apart, so the same sum done in double could differ by more than the 1e-9
        // TokenPurchase allows.
        p.TokenPrice = static_cast<double>(static_cast<float>(record.Price) * 0.001f);
        table._products.push_back(std::move(p));
    }
    return table;
}

ShopProductTable ShopProductTable::Load(const std::filesystem::path& contentDir) {
    Orl::Config::ConfigShop shop;
    const auto path = contentDir / "Configs" / "ConfigShop.tsv";
    try {
        shop.LoadFromFilePath(path);
    } catch (const std::exception& e) {
        Platform::Debug::LogError(std::string("[Shop] the shop table could not be read: ") + e.what());
        // With an empty table every product is unknown to the shop, and QUORPurchase passes its
        // calls to the other handler when there is one.
        return {};
    }
    return FromConfigShop(shop);
}

// The pointer leads into _products, so it holds only while the table exists and is not changed. Of
// two products with the same id the first is found.
const ShopProduct* ShopProductTable::Find(const std::string& productId) const {
    if (productId.empty()) return nullptr;
    for (const auto& p : _products)
        if (p.ProductId == productId) return &p;
    return nullptr;
}

// Granting recomputes this text, so a change to the leading tag, the field order or the format
// makes receipts already handed out fail their signature check.
std::string ShopFunctions::ReceiptPayload(const std::string& orderId, const std::string& productId,
                                          const std::string& playerId, int64_t timeMs) {
    // Length-prefixed, so no two field sets share a text.
    std::string out = "moorvale-receipt-v1";
    // The fields "ab" and "c" give "|2:ab|1:c", while "a" and "bc" give "|1:a|2:bc"; joined
    // without lengths or separators, both would read "abc".
    for (const std::string& part : {orderId, productId, playerId, std::to_string(timeMs)})
        out += "|" + std::to_string(part.size()) + ":" + part;
    return out;
}

void ShopFunctions::Register(BackendServer& server, ShopProductTable products,
                             Backend::ServerFunction otherTokenProducts) {
    // The handlers outlive this call, so each holds a share of the one Shop and its product table.
    auto shop = std::make_shared<Shop>(std::move(products));
    server.RegisterFunction("ShopCatalog", FunctionRoad::Host, false,
                            [shop](FunctionContext& c, const json& a) { return shop->Catalog(c, a); });
    server.RegisterFunction("ShopCreateOrder", FunctionRoad::Host, false,
                            [shop](FunctionContext& c, const json& a) { return shop->CreateOrder(c, a); });
    server.RegisterFunction("ShopGrantPurchase", FunctionRoad::Host, false,
                            [shop](FunctionContext& c, const json& a) { return shop->GrantPurchase(c, a); });
    server.RegisterFunction("ShopFinishOrder", FunctionRoad::Host, false,
                            [shop](FunctionContext& c, const json& a) { return shop->FinishOrder(c, a); });
    server.RegisterFunction("ShopTokenPurchase", FunctionRoad::Host, false,
                            [shop](FunctionContext& c, const json& a) { return shop->TokenPurchase(c, a); });
    server.RegisterFunction("QUORPurchase", FunctionRoad::Host, false,
                            [shop, other = std::move(otherTokenProducts)](FunctionContext& c, const json& a) {
                                // The shop comes first for any product in its table, so one that
                                // is not for sale by token is refused here and not passed on.
                                // Without another handler, unknown products also go to
                                // TokenPurchase, which refuses them.
                                if (!other || shop->Sells(Str(a, "ProductId")))
                                    return shop->TokenPurchase(c, a);
                                return other(c, a);
                            });
}

}  // namespace Server
