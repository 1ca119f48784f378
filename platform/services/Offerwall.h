#pragma once
// The offerwall: a full-screen list of offers through which the player earns game currency. The
// desktop one (HouseOfferwall) draws its own screen and asks the game's server for the offers and
// for each claim: the server decides what a completed offer pays, and only what it grants is
// reported as a reward.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Handle.h"

namespace Platform {
class GameObject;
}

namespace Platform::Services {

struct OfferwallConfig {
    std::string appKey;
    bool fullscreen = true;
    std::string loaderBackgroundImage;
    std::string loaderForegroundImage;
    std::string uniqueUserId;
};

struct OfferwallReward {
    std::string currencyName;
    float amount = 0;
};

struct OfferwallInitListener {
    std::function<void()> onInitSuccess;
    std::function<void(const std::string& error)> onInitFailed;
};

struct OfferwallListener {
    std::function<void()> onShowed;
    std::function<void()> onClosed;
    std::function<void(const OfferwallReward&)> onRewardClaimed;
    std::function<void(const std::string& message)> onFailed;
};

struct OfferwallOffer {
    std::string id;
    std::string title;
    std::string currency;
    int amount = 0;
    bool claimed = false;
};

// Where the offers come from and where a claim is checked.
class IOfferwallServer {
public:
    virtual ~IOfferwallServer() = default;
    virtual void ListOffers(
        std::function<void(std::vector<OfferwallOffer>, const std::string& error)> done) = 0;
    // Calls back with what the server granted, or none and why not.
    virtual void Claim(
        const std::string& offerId,
        std::function<void(std::optional<OfferwallReward>, const std::string& error)> done) = 0;
};

class IOfferwall {
public:
    virtual ~IOfferwall() = default;
    virtual void Init(const OfferwallConfig& config, OfferwallInitListener listener) = 0;
    virtual void Launch(OfferwallListener listener) = 0;
    virtual void Destroy() = 0;

    static IOfferwall& Instance();
    static void Set(std::shared_ptr<IOfferwall> offerwall);
};

class HouseOfferwall final : public IOfferwall, public std::enable_shared_from_this<HouseOfferwall> {
public:
    ~HouseOfferwall() override;
    void SetServer(std::shared_ptr<IOfferwallServer> server) { _server = std::move(server); }
    void Init(const OfferwallConfig& config, OfferwallInitListener listener) override;
    void Launch(OfferwallListener listener) override;
    void Destroy() override;

    // What the screen shows and its buttons (tests press them here).
    bool IsOpen() const { return _screen.IsAlive(); }
    const std::vector<OfferwallOffer>& Offers() const { return _offers; }
    void Complete(const std::string& offerId);
    void Close();

private:
    void BuildScreen();
    std::shared_ptr<IOfferwallServer> _server;
    bool _initialized = false;
    OfferwallConfig _config;
    OfferwallListener _listener;
    std::vector<OfferwallOffer> _offers;
    Handle<GameObject> _screen;
};

}  // namespace Platform::Services
