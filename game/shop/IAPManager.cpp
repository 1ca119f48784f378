/*
 * Turns purchases into granted rewards. A store purchase goes through Redeem, which asks the
 * server for the grant, applies it through the shop controller and saves, and then through Finish,
 * which closes the order at the server and after that at the store. A token purchase needs a
 * single server call and shares ApplyGrant with the store path. Two records guard against a double
 * grant: the in-memory _redeeming set covers requests still on their way, and the stored list of
 * granted orders covers later runs. The order of marking, applying, saving and finishing must be
 * kept.
 */
#include "game/shop/IAPManager.h"

#include "game/account/HostFunctionRecords.h"
#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/shop/ShopIAPController.h"
#include "kit/core/Log.h"
#include "platform/storage/KeyValueStore.h"

namespace Game::Shop {

namespace {

// A missing key or a value that is not a string gives an empty string. The contains test has to
// come before j[key], because indexing a const json object with an absent key is undefined.
std::string Text(const nlohmann::json& j, const char* key) {
    return j.is_object() && j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

ShopIAPController* Shop() {
    return ShopIAPController::IsInstanceValid() ? ShopIAPController::Instance() : nullptr;
}

// Hands the server's grant to the grant path; false when there is no shop to take it or the
// product is unknown to it (the purchase then stays open).
bool ApplyGrant(const nlohmann::json& answer, const std::string& productId,
                const Platform::StoreProduct* product) {
    auto* shop = Shop();
    if (!shop) return false;
    IAPProduct bought;
    bought.Id = productId;
    // Without a product record the price stays 0 and the currency code empty; the grant itself
    // does not depend on them.
    if (product) {
        bought.LocalPrice = product->LocalPrice;
        bought.CurrencyCode = product->CurrencyCode;
    }
    bought.Grant = ServerGrant{Text(answer, "OrderId"), Text(answer, "Rewards")};
    return shop->OnIAPProductPurchasedSuccessful(bought);
}

void SaveModel() {
    if (auto* gm = Orl::OrlUtil::Level->CurrentGameManager()) gm->Model->Save();
}

}  // namespace

IAPManager::IAPManager(std::shared_ptr<Platform::IInAppStore> store, FunctionCaller caller)
    : _store(std::move(store)), _caller(std::move(caller)) {}

void IAPManager::Purchase(const std::string& productId, std::function<void(bool)> done) {
    _store->Purchase(productId, [this, done](Platform::StorePurchaseStatus status,
                                             const std::optional<Platform::StorePurchase>& purchase) {
        // Both a Purchased status and a purchase record are needed; otherwise the server is not
        // asked at all.
        if (status != Platform::StorePurchaseStatus::Purchased || !purchase) {
            if (done) done(false);
            return;
        }
        // The open transaction must outlive this process before the grant is asked for.
        Platform::PlayerPrefs::Save();
        Step("ordered");
        Redeem(*purchase, done);
    });
}

void IAPManager::ResumePendingPurchases() {
    for (const auto& purchase : _store->PendingPurchases()) Redeem(purchase, {});
}

void IAPManager::StartInLevel() {
    if (_catalogueLoaded) {
        ResumePendingPurchases();
        return;
    }
    // A call made during loading can be dropped, because the running load resumes the open
    // purchases itself when it answers.
    if (_catalogueLoading) return;
    _catalogueLoading = true;
    _store->LoadCatalogue([this](bool ok) {
        _catalogueLoading = false;
        // A failed load leaves this false, so the next level start tries the catalogue again.
        _catalogueLoaded = ok;
        // Open orders carry their receipts: they are finished even without a catalogue.
        ResumePendingPurchases();
    });
}

void IAPManager::Redeem(const Platform::StorePurchase& purchase, std::function<void(bool)> done) {
    // The false only tells this caller that its call granted nothing; the earlier request goes on
    // and reports to its own callback.
    if (_redeeming.count(purchase.OrderId)) {
        if (done) done(false);
        return;
    }
    // The rewards of a marked order are already saved, so only the closing is left and no new
    // grant is requested.
    if (IsGranted(purchase.OrderId)) {
        Finish(purchase.OrderId, done);
        return;
    }
    // Inserted before the call, so that an answer arriving at once still finds the entry to erase.
    _redeeming.insert(purchase.OrderId);
    _caller("ShopGrantPurchase", {{"Receipt", purchase.Receipt}},
            [this, purchase, done](std::optional<nlohmann::json> answer) {
                // Erased before any check, so that each exit below leaves the order free for a
                // later resume.
                _redeeming.erase(purchase.OrderId);
                Step("granted by server");
                if (!answer || !answer->value("Success", false)) {
                    Game::Log::Error("[IAPManager] the server did not grant order " + purchase.OrderId +
                                     ": " + (answer ? Text(*answer, "Error") : std::string("no answer")));
                    if (done) done(false);
                    return;
                }
                const auto product = _store->GetProduct(purchase.ProductId);
                // The mark goes out with the grant's first save: both reach the device store in
                // one commit, or neither does and the server grants the open order again.
                MarkGranted(purchase.OrderId, true);
                if (!ApplyGrant(*answer, purchase.ProductId, product ? &*product : nullptr)) {
                    // Without taking the mark back, the next resume would go straight to Finish
                    // and close an order whose rewards were not applied.
                    MarkGranted(purchase.OrderId, false);
                    if (done) done(false);
                    return;
                }
                Step("applied");
                // The save must come before Finish: once the order is closed, no resume could
                // bring back a lost grant.
                SaveModel();
                Platform::PlayerPrefs::Save();
                Step("saved");
                Finish(purchase.OrderId, done);
            });
}

// The server is told first and the store second, so a failed answer leaves the store's transaction
// open for another try. A false from here means the order was not closed, even though its rewards
// may already be applied.
void IAPManager::Finish(const std::string& orderId, std::function<void(bool)> done) {
    _caller("ShopFinishOrder", {{"OrderId", orderId}},
            [this, orderId, done](std::optional<nlohmann::json> answer) {
                Step("finished by server");
                if (!answer || !answer->value("Success", false)) {
                    // Stays open; the next start tries again (the order is marked, so nothing is granted
                    // twice).
                    if (done) done(false);
                    return;
                }
                _store->FinishTransaction(orderId);
                Platform::PlayerPrefs::Save();
                if (done) done(true);
            });
}

void IAPManager::PurchaseAProduct(const std::string& productId, float shownPrice,
                                  std::function<void(bool)> done) {
    // The price shown travels encrypted; the server charges its own price and refuses any other.
    const Orl::AzureAPI::QUORPurchaseRequest request(shownPrice, productId);
    nlohmann::json argument{{"ProductId", request.ProductId}};
    if (request.EncryptData) argument["EncryptData"] = *request.EncryptData;
    _caller(Orl::AzureAPI::QUORPurchaseRequest::Function, argument,
            [productId, done](std::optional<nlohmann::json> answer) {
                Orl::AzureAPI::QUORPurchaseResponse reply;
                if (answer) reply.ReadJson(*answer);
                // The && chain keeps ApplyGrant from running unless the server reported success.
                // The product is null because tokens, not the store's price, paid for it.
                const bool ok = answer && reply.Success && ApplyGrant(*answer, productId, nullptr);
                if (ok) {
                    SaveModel();
                    Platform::PlayerPrefs::Save();
                }
                if (done) done(ok);
            });
}

bool IAPManager::IsGranted(const std::string& orderId) const {
    // Parsing with exceptions off turns unreadable text into a discarded value, which is not an
    // array and so counts as no granted orders.
    const auto j =
        nlohmann::json::parse(Platform::PlayerPrefs::GetString(GrantedOrdersKey, "[]"), nullptr, false);
    if (!j.is_array()) return false;
    for (const auto& e : j)
        if (e.is_string() && e.get<std::string>() == orderId) return true;
    return false;
}

// Rebuilds the list without the order and appends it only when granting, so marking twice leaves
// one entry: with a and b stored, marking a gives b, a, and unmarking it gives b. This only sets
// the value; the caller's later Save commits it.
void IAPManager::MarkGranted(const std::string& orderId, bool granted) {
    auto j = nlohmann::json::parse(Platform::PlayerPrefs::GetString(GrantedOrdersKey, "[]"), nullptr, false);
    if (!j.is_array()) j = nlohmann::json::array();
    nlohmann::json kept = nlohmann::json::array();
    for (const auto& e : j)
        if (!(e.is_string() && e.get<std::string>() == orderId)) kept.push_back(e);
    if (granted) kept.push_back(orderId);
    Platform::PlayerPrefs::SetString(GrantedOrdersKey, kept.dump());
}

}  // namespace Game::Shop
