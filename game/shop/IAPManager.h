#pragma once
// The purchase facade: starts store purchases and token purchases and brings each to the one grant
// path, applying only what the server granted. A store purchase is finished only after its grant is
// saved: the grant and the order's mark go to the device store in one commit, so a purchase stopped
// at any step is granted exactly once when the open ones are resumed at the next start.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "game/shop/IAPProduct.h"
#include "platform/services/InAppStore.h"

namespace Game::Shop {

class IAPManager {
public:
    using FunctionCaller = Platform::BackendStore::FunctionCaller;
    // The device key of the orders whose grant is saved.
    static constexpr const char* GrantedOrdersKey = "IAPManager.grantedOrders";

    IAPManager(std::shared_ptr<Platform::IInAppStore> store, FunctionCaller caller);

    // The one in use by the running game (none until the game's start makes it). Kept for the
    // process: store and server answers that arrive late still find it.
    static IAPManager* Instance() { return Held().get(); }
    static void Install(std::unique_ptr<IAPManager> manager) { Held() = std::move(manager); }

    // At a level's start: loads the store's catalogue when it is not loaded yet, then finishes what
    // is still open. Once a catalogue came, later calls only resume.
    void StartInLevel();
    const std::shared_ptr<Platform::IInAppStore>& Store() const { return _store; }

    // Buys a product at the store; done(true) once it is granted and finished.
    void Purchase(const std::string& productId, std::function<void(bool granted)> done = {});
    // Finishes every purchase the store still holds (at start).
    void ResumePendingPurchases();
    // Pays a product with tokens at the server's price (the price the screen showed is sent so that
    // a changed price is refused, never charged); done(true) once granted.
    void PurchaseAProduct(const std::string& productId, float shownPrice,
                          std::function<void(bool)> done = {});

    // Named moments of a redemption; tests stop a purchase there as a killed process would.
    std::function<void(const char* step)> OnStep;

private:
    void Redeem(const Platform::StorePurchase& purchase, std::function<void(bool)> done);
    void Finish(const std::string& orderId, std::function<void(bool)> done);
    bool IsGranted(const std::string& orderId) const;
    void MarkGranted(const std::string& orderId, bool granted);
    void Step(const char* name) {
        if (OnStep) OnStep(name);
    }

    static std::unique_ptr<IAPManager>& Held() {
        static std::unique_ptr<IAPManager> held;
        return held;
    }

    std::shared_ptr<Platform::IInAppStore> _store;
    FunctionCaller _caller;
    // Orders whose grant was asked for and not answered yet: a resume while a purchase is still on
    // its way must not ask again (the server answers a consumed order's grant until it is finished).
    std::set<std::string> _redeeming;
    bool _catalogueLoaded = false;
    bool _catalogueLoading = false;
};

}  // namespace Game::Shop
