#pragma once
#include <map>
#include <string>
#include <vector>

#include "kit/playerdata/CurrenciesModel.h"
#include "kit/playerdata/CurrencyUpdateData.h"
#include "kit/playerdata/PlayerBase.h"

namespace Brisko::LocalPlayerData {

// Named currencies, stored under "Currency". Every change starts a save (not waited for).
class PlayerCurrencies : public PlayerBase<CurrenciesModel> {
public:
    PlayerCurrencies() : PlayerBase("Currency") {}
    using PlayerBase::Load;

    // Loads, then adds the listed currencies that are not stored yet (unsaved).
    Platform::Async::Task<void> Load(std::vector<CurrencyUpdateData> lstInitCurrencies);
    int GetCurrency(const std::string& name) const;
    std::map<std::string, int> GetCurrencies(const std::vector<std::string>& lstNames) const;
    void UpdateCurrency(const CurrencyUpdateData* data);
    void UpdateCurrency(const std::vector<const CurrencyUpdateData*>& lst);
    void UpdateCurrency(const CurrencyUpdateData& data) { UpdateCurrency(&data); }
    void UpdateCurrency(const std::vector<CurrencyUpdateData>& lst);
};

}  // namespace Brisko::LocalPlayerData
