#pragma once
// One named currency cached from the store's currency holder, announcing its changes. The value
// is read once at construction; changes made elsewhere are not seen.
#include <memory>
#include <string>
#include <string_view>

#include "kit/core/seams/Seam.h"
#include "kit/core/timer/OneListener.h"

namespace Brisko::LocalPlayerData {

// Where a store currency's earns and spends are reported: currency name, amount, reason.
class ICurrencyAnalytics : public Dask::Core::SeamImplementation {
public:
    virtual void LogEarn(const std::string& currency, int amount, const std::string& reason) = 0;
    virtual void LogSpend(const std::string& currency, int amount, const std::string& reason) = 0;
};

// The neutral answer until the game wires analytics in (AnalyticsCurrencyLog): reports nothing.
class UnloggedCurrencyAnalytics final : public ICurrencyAnalytics {
public:
    void LogEarn(const std::string&, int, const std::string&) override {}
    void LogSpend(const std::string&, int, const std::string&) override {}
    std::string_view ImplementationName() const override { return "UnloggedCurrencyAnalytics"; }
    bool IsStandIn() const override { return true; }
};

class LocalCurrency {
public:
    static inline Dask::Core::Seam<ICurrencyAnalytics> Analytics{
        "LocalCurrency::Analytics", [] { return std::make_shared<UnloggedCurrencyAnalytics>(); }};

    explicit LocalCurrency(std::string name);

    int Value() const { return _value; }
    void Add(int value, const std::string& reason, bool isLogAnalytic);
    bool IsEnough(int value) const { return value > 0 && _value >= value; }
    bool Subtract(int value, const std::string& reason);
    void Set(int value);

    // (old value, new value)
    Game::Core::OneListener<int, int> OnValueChange;

private:
    void Write();
    std::string _name;
    int _value = 0;
};

class LocalStatistic {
public:
    explicit LocalStatistic(std::string name);

    int Value() const { return _value; }
    // The reason is accepted for the callers' records and not used.
    void Update(int value, const std::string& reason);

    Game::Core::OneListener<int, int> OnValueChange;

private:
    std::string _name;
    int _value = 0;
};

}  // namespace Brisko::LocalPlayerData
