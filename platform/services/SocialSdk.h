#pragma once
// The social SDK's calls as the game makes them. No such SDK exists on the desktop: the one
// implementation records its initialisation and lets every event go (the analytics service
// gets the game's events on its own).
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Platform {

class ISocialSdk {
public:
    virtual ~ISocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init() = 0;
    // `parameters` is an object of names to numbers or texts.
    virtual void LogAppEvent(std::string_view name, const nlohmann::json& parameters) = 0;
    virtual void LogPurchase(double price, std::string_view currency, const nlohmann::json& parameters) = 0;
};

class InitOnlySocialSdk final : public ISocialSdk {
public:
    bool IsInitialized() const override { return _initialized; }
    void Init() override;
    void LogAppEvent(std::string_view, const nlohmann::json&) override {}
    void LogPurchase(double, std::string_view, const nlohmann::json&) override {}

private:
    bool _initialized = false;
};

}  // namespace Platform
