#pragma once
// The in-app purchase service: the catalogue with localised price texts, the purchase of a product,
// the purchases not finished yet (kept across restarts), and finishing one once its grant is saved.
// On the desktop the store is the game's backend: the catalogue and prices come from the server's
// product table, and a purchase is an order the server records and answers with a receipt it signs.
// The purchase sheet (product, price, Buy, Cancel) is the game's; a developer and test setting
// answers for it instead: accept, decline, fail, or answer only when released.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

struct StoreProduct {
    std::string ProductId;
    std::string PriceText;
    double LocalPrice = 0;
    std::string CurrencyCode;
};

// A bought product whose transaction is still open: the server's order and signed receipt.
struct StorePurchase {
    std::string ProductId;
    std::string OrderId;
    std::string Receipt;
};

enum class StorePurchaseStatus { Purchased, Cancelled, Failed, UnknownProduct };

class IInAppStore {
public:
    using PurchaseCallback = std::function<void(StorePurchaseStatus, const std::optional<StorePurchase>&)>;
    virtual ~IInAppStore() = default;
    virtual void LoadCatalogue(std::function<void(bool ok)> done) = 0;
    // None until the catalogue is loaded, and for a product it does not hold.
    virtual std::optional<StoreProduct> GetProduct(const std::string& productId) const = 0;
    virtual void Purchase(const std::string& productId, PurchaseCallback done) = 0;
    virtual std::vector<StorePurchase> PendingPurchases() const = 0;
    virtual void FinishTransaction(const std::string& orderId) = 0;
};

// What the store answers in place of the player at the sheet (developer builds and tests).
enum class StoreSheetSetting { Sheet, Accept, Decline, Fail, Late };

class BackendStore final : public IInAppStore {
public:
    // Runs a server function with its argument and hands back its answer (none when the call
    // failed on the way).
    using FunctionCaller = std::function<void(const std::string& name, const nlohmann::json& argument,
                                              std::function<void(std::optional<nlohmann::json>)> answer)>;
    // Shows the purchase sheet and reports Buy (true) or Cancel (false).
    using SheetPresenter = std::function<void(const StoreProduct&, std::function<void(bool buy)> answer)>;

    explicit BackendStore(FunctionCaller caller);

    // The UI fills this; without one (and with the setting Sheet) a purchase is cancelled.
    SheetPresenter Sheet;
    StoreSheetSetting Setting = StoreSheetSetting::Sheet;
    // With the setting Late: the held answers go out now, as accepted.
    void ReleaseLateAnswers();

    void LoadCatalogue(std::function<void(bool ok)> done) override;
    std::optional<StoreProduct> GetProduct(const std::string& productId) const override;
    void Purchase(const std::string& productId, PurchaseCallback done) override;
    std::vector<StorePurchase> PendingPurchases() const override;
    void FinishTransaction(const std::string& orderId) override;

    // The device key under which open transactions are kept.
    static constexpr const char* PendingKey = "InAppStore.PendingPurchases";

private:
    void Order(const std::string& productId, PurchaseCallback done);
    void SavePending(const std::vector<StorePurchase>& pending) const;

    FunctionCaller _caller;
    std::map<std::string, StoreProduct> _catalogue;
    std::vector<std::function<void()>> _late;
};

}  // namespace Platform
