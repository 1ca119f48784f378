#pragma once
// One named currency cached from the store's currency holder, announcing its changes. The value
// is read once at construction; changes made elsewhere are not seen.
#include <functional>
#include <string>

#include "kit/core/timer/OneListener.h"

namespace Brisko::LocalPlayerData {

class LocalCurrency {
public:
    // Analytics hooks (currency name, amount, reason); unset unless a caller sets them.
    static inline std::function<void(const std::string&, int, const std::string&)> LogEarn;
    static inline std::function<void(const std::string&, int, const std::string&)> LogSpend;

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
