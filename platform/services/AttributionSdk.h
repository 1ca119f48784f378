#pragma once
// The attribution SDK's calls as the game makes them. No such SDK exists on the desktop: the one
// implementation records its start-up and lets every event and revenue record go.
#include <map>
#include <string>
#include <string_view>

namespace Platform {

class IAttributionSdk {
public:
    using TextMap = std::map<std::string, std::string>;
    virtual ~IAttributionSdk() = default;
    virtual void InitSDK(std::string_view devKey, std::string_view appId) = 0;
    virtual void SetAppInviteOneLinkID(std::string_view oneLinkId) = 0;
    virtual void StartSDK() = 0;
    virtual void SendEvent(std::string_view name, const TextMap& values) = 0;
    virtual void LogAdRevenue(std::string_view monetizationNetwork, std::string_view mediationNetwork,
                              double revenue, std::string_view currency, const TextMap& values) = 0;
};

class InitOnlyAttributionSdk final : public IAttributionSdk {
public:
    void InitSDK(std::string_view devKey, std::string_view appId) override;
    void SetAppInviteOneLinkID(std::string_view) override {}
    void StartSDK() override;
    void SendEvent(std::string_view, const TextMap&) override {}
    void LogAdRevenue(std::string_view, std::string_view, double, std::string_view, const TextMap&) override {
    }

    bool IsStarted() const { return _started; }

private:
    bool _initialised = false;
    bool _started = false;
};

}  // namespace Platform
