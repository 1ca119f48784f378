#pragma once
// The growth-fund ladder: the steps of each world's fund tracks.
#include "game/core/config/ConfigDataTable.h"
#include "game/core/config/FundPackType.h"

namespace Orl::Config {

class FundPackLevel {
public:
    // No namespace in the messages: the record type stands outside the table namespace.
    static constexpr std::string_view FullName = "FundPackLevel";
    static const std::vector<Brisko::ConfigSystem::Column<FundPackLevel>>& Columns();

    int32_t Level = 0;
    int32_t Coin = 0;
    int32_t Gem = 0;
    int32_t Clover = 0;
    int32_t SkinId = -1;
    FundPackType PackType = FundPackType::None;
    int32_t Hotel = 1;
};

class ConfigFund : public Brisko::ConfigSystem::ConfigDataTable<FundPackLevel> {
public:
    void RebuildIndex() override;
    std::vector<FundPackLevel*> GetHotelFundOfType(int hotel, FundPackType packType) const;
    static int GetPackCoinSumOfType(const std::vector<FundPackLevel*>& steps);
    static int GetPackGemSumOfType(const std::vector<FundPackLevel*>& steps);
    static int GetPackCloverSumofType(const std::vector<FundPackLevel*>& steps);
};

}  // namespace Orl::Config
