/*
 * Reads and overwrites amounts in the currency map of the stored model. Load should finish before
 * updates begin, as it replaces the whole model once the record arrives.
 */
#include "kit/playerdata/PlayerCurrencies.h"

namespace Brisko::LocalPlayerData {

Platform::Async::Task<void> PlayerCurrencies::Load(std::vector<CurrencyUpdateData> lstInitCurrencies) {
    co_await PlayerBase::Load();
    // A stored amount wins over the listed one: with 50 stored and 100 listed, 50 stays.
    for (const auto& entry : lstInitCurrencies) _model.Currencies.try_emplace(entry.Name, entry.Value);
}

int PlayerCurrencies::GetCurrency(const std::string& name) const {
    auto it = _model.Currencies.find(name);
    return it == _model.Currencies.end() ? 0 : it->second;
}

std::map<std::string, int> PlayerCurrencies::GetCurrencies(const std::vector<std::string>& lstNames) const {
    std::map<std::string, int> result;
    for (const auto& name : lstNames) result[name] = GetCurrency(name);
    return result;
}

void PlayerCurrencies::UpdateCurrency(const CurrencyUpdateData* data) {
    if (!data) return;
    // The value replaces the old amount; it is not added to it.
    _model.Currencies[data->Name] = data->Value;
    Save().Forget();
}

void PlayerCurrencies::UpdateCurrency(const std::vector<const CurrencyUpdateData*>& lst) {
    if (lst.empty()) return;
    for (const auto* data : lst)
        if (data) _model.Currencies[data->Name] = data->Value;
    // One save covers the whole batch, so Version rises by one however many entries it has.
    Save().Forget();
}

void PlayerCurrencies::UpdateCurrency(const std::vector<CurrencyUpdateData>& lst) {
    if (lst.empty()) return;
    for (const auto& data : lst) _model.Currencies[data.Name] = data.Value;
    Save().Forget();
}

}  // namespace Brisko::LocalPlayerData
