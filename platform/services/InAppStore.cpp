/*
 * Sells products through server functions and keeps each bought one on the device until its
 * transaction is finished. LoadCatalogue fills the map that Purchase checks first; Setting or the
 * sheet then decides whether Order runs. Order saves the purchase before reporting it, and
 * FinishTransaction takes it off the saved list. The saved list is read afresh from PlayerPrefs on
 * each use, so there is no copy in memory to keep in step. Callbacks given to the caller and the
 * sheet capture this store, which must outlive them.
 */
#include "platform/services/InAppStore.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/storage/KeyValueStore.h"

namespace Platform {

namespace {

// Gives an empty string for a missing key, a value that is not a string, or a parent that is not
// an object, so callers need only test for empty.
std::string Text(const nlohmann::json& j, const char* key) {
    return j.is_object() && j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

}  // namespace

BackendStore::BackendStore(FunctionCaller caller) : _caller(std::move(caller)) {}

void BackendStore::LoadCatalogue(std::function<void(bool ok)> done) {
    _caller("ShopCatalog", nlohmann::json::object(), [this, done](std::optional<nlohmann::json> answer) {
        const bool ok = answer && answer->contains("Products") && (*answer)["Products"].is_array();
        if (ok) {
            // Emptied only once a usable answer is there; after a failed load the earlier
            // catalogue still serves.
            _catalogue.clear();
            for (const auto& p : (*answer)["Products"]) {
                StoreProduct product;
                product.ProductId = Text(p, "ProductId");
                product.PriceText = Text(p, "PriceText");
                product.CurrencyCode = Text(p, "CurrencyCode");
                if (p.contains("Price") && p["Price"].is_number())
                    product.LocalPrice = p["Price"].get<double>();
                // A product without an id is left out, and of two with the same id the later one
                // stays. A price that is not a number leaves LocalPrice at 0.
                if (!product.ProductId.empty()) _catalogue[product.ProductId] = product;
            }
        } else {
            Debug::LogError("[InAppStore] the catalogue could not be loaded");
        }
        if (done) done(ok);
    });
}

std::optional<StoreProduct> BackendStore::GetProduct(const std::string& productId) const {
    const auto it = _catalogue.find(productId);
    if (it == _catalogue.end()) return std::nullopt;
    return it->second;
}

// The product must be in the catalogue whatever the setting is. In most other cases the setting
// answers at once; Late and Sheet answer later or through the presenter.
void BackendStore::Purchase(const std::string& productId, PurchaseCallback done) {
    const auto product = GetProduct(productId);
    if (!product) {
        Debug::LogError("[InAppStore] no product " + productId + " in the catalogue");
        if (done) done(StorePurchaseStatus::UnknownProduct, std::nullopt);
        return;
    }
    switch (Setting) {
        case StoreSheetSetting::Accept:
            Order(productId, std::move(done));
            return;
        case StoreSheetSetting::Decline:
            if (done) done(StorePurchaseStatus::Cancelled, std::nullopt);
            return;
        case StoreSheetSetting::Fail:
            if (done) done(StorePurchaseStatus::Failed, std::nullopt);
            return;
        case StoreSheetSetting::Late:
            // Only the order is held back: nothing reaches the server until ReleaseLateAnswers
            // runs this.
            _late.push_back([this, productId, done] { Order(productId, done); });
            return;
        case StoreSheetSetting::Sheet:
            break;
    }
    if (!Sheet) {
        if (done) done(StorePurchaseStatus::Cancelled, std::nullopt);
        return;
    }
    Sheet(*product, [this, productId, done](bool buy) {
        if (buy) {
            Order(productId, done);
        } else if (done) {
            done(StorePurchaseStatus::Cancelled, std::nullopt);
        }
    });
}

void BackendStore::ReleaseLateAnswers() {
    // The list is moved out first, so a callback that makes another late purchase adds to a fresh
    // list, held for the next release, and does not disturb this loop.
    auto late = std::move(_late);
    _late.clear();
    for (auto& answer : late) answer();
}

void BackendStore::Order(const std::string& productId, PurchaseCallback done) {
    _caller("ShopCreateOrder", {{"ProductId", productId}},
            [this, productId, done](std::optional<nlohmann::json> a) {
                // No answer, no success flag or an empty receipt all count as a failed order, and
                // nothing is saved.
                if (!a || !a->value("Success", false) || Text(*a, "Receipt").empty()) {
                    Debug::LogError("[InAppStore] the order for " + productId + " was not taken");
                    if (done) done(StorePurchaseStatus::Failed, std::nullopt);
                    return;
                }
                StorePurchase purchase{productId, Text(*a, "OrderId"), Text(*a, "Receipt")};
                // Kept before anyone hears of it: a purchase interrupted from here on is found again at
                // the next start.
                auto pending = PendingPurchases();
                pending.push_back(purchase);
                SavePending(pending);
                if (done) done(StorePurchaseStatus::Purchased, purchase);
            });
}

std::vector<StorePurchase> BackendStore::PendingPurchases() const {
    std::vector<StorePurchase> out;
    // Parsing without exceptions turns damaged text into a discarded value, which is not an array
    // and so yields an empty list.
    const auto j = nlohmann::json::parse(PlayerPrefs::GetString(PendingKey, "[]"), nullptr, false);
    if (!j.is_array()) return out;
    for (const auto& e : j) {
        StorePurchase p{Text(e, "ProductId"), Text(e, "OrderId"), Text(e, "Receipt")};
        // Entries without an order id are skipped, since FinishTransaction could not address them.
        if (!p.OrderId.empty()) out.push_back(std::move(p));
    }
    return out;
}

// Removes each entry with this order id: with orders A, B, A saved, finishing A leaves B. An
// unknown id leaves the purchases as they were.
void BackendStore::FinishTransaction(const std::string& orderId) {
    auto pending = PendingPurchases();
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [&orderId](const StorePurchase& p) { return p.OrderId == orderId; }),
                  pending.end());
    SavePending(pending);
}

// Writes the complete list over the old value, so callers must pass the purchases to keep as well
// as the new one. The keys must match those PendingPurchases reads.
void BackendStore::SavePending(const std::vector<StorePurchase>& pending) const {
    nlohmann::json j = nlohmann::json::array();
    for (const auto& p : pending)
        j.push_back({{"ProductId", p.ProductId}, {"OrderId", p.OrderId}, {"Receipt", p.Receipt}});
    PlayerPrefs::SetString(PendingKey, j.dump());
}

}  // namespace Platform
