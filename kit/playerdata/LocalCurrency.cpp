/*
 * Keeps a named currency or statistic in memory and passes each change to its holder in the local
 * player data. A change first updates the cached value, then tells the listener, then writes to
 * the holder; currency earnings and spendings are reported last.
 */
#include "kit/playerdata/LocalCurrency.h"

#include "kit/playerdata/LocalPlayerData.h"
#include "kit/playerdata/PlayerCurrencies.h"
#include "kit/playerdata/PlayerStatistics.h"

namespace Brisko::LocalPlayerData {

namespace {
// Addition that wraps like the 32-bit counters it stands for, without undefined overflow.
int Wrap(int64_t v) {
    // For example, 2147483647 plus 1 becomes -2147483648.
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}
}  // namespace

LocalCurrency::LocalCurrency(std::string name) : _name(std::move(name)) {
    // Without a holder the value starts at 0, and later writes are skipped while the cached value
    // still changes.
    if (auto* holder = LocalPlayerData::Currencies()) _value = holder->GetCurrency(_name);
}

void LocalCurrency::Write() {
    if (auto* holder = LocalPlayerData::Currencies())
        holder->UpdateCurrency(CurrencyUpdateData{_name, _value});
}

void LocalCurrency::Add(int value, const std::string& reason, bool isLogAnalytic) {
    if (value <= 0) return;
    const int old = _value;
    _value = Wrap(int64_t{_value} + value);
    // The listener runs before the write, so it must take the new value from its arguments, not
    // from the holder.
    OnValueChange.Invoke(old, _value);
    Write();
    if (isLogAnalytic) Analytics->LogEarn(_name, value, reason);
}

bool LocalCurrency::Subtract(int value, const std::string& reason) {
    // Refusing amounts of zero or less and amounts above the balance means a subtraction cannot
    // end below zero.
    if (value <= 0 || _value < value) return false;
    const int old = _value;
    _value -= value;
    OnValueChange.Invoke(old, _value);
    Write();
    Analytics->LogSpend(_name, value, reason);
    return true;
}

// Takes the value unchecked, negative ones included, announces it even when unchanged and reports
// nothing to analytics.
void LocalCurrency::Set(int value) {
    const int old = _value;
    _value = value;
    OnValueChange.Invoke(old, _value);
    Write();
}

LocalStatistic::LocalStatistic(std::string name) : _name(std::move(name)) {
    if (auto* holder = LocalPlayerData::Statistics()) _value = holder->GetStatistic(_name);
}

void LocalStatistic::Update(int value, const std::string& /*reason*/) {
    const int old = _value;
    _value = value;
    OnValueChange.Invoke(old, _value);
    if (auto* holder = LocalPlayerData::Statistics())
        holder->UpdateStatistic(StatisticUpdateData{_name, _value});
}

}  // namespace Brisko::LocalPlayerData
