#pragma once
// What a web function's answer says the server gave the player: currencies, a skin, a mount,
// tickets, the premium pass, the removal of ads, and fresh copies of server-held models.
// Amounts are 64-bit as sent; an absent field reads as its zero value.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/core/records/MailInventoryServerModel.h"
#include "game/core/records/StorageServerModel.h"

namespace Orl {

struct Modifiers {
    std::map<std::string, int32_t> Statistics;  // carried, not applied
    std::map<std::string, int32_t> Currencies;  // carried, not applied
    std::optional<StorageServerModel> Storage;
    std::optional<MailInventoryServerModel> MailInventory;
    std::optional<nlohmann::json> SEIWalletData;  // the wallet manager's own record
    int64_t AddCoin = 0;
    int64_t AddGem = 0;
    int64_t AddClover = 0;
    std::string AddSkin;
    std::string AddMountItem;
    int64_t AddTicketSilver = 0;
    int64_t AddTicketGold = 0;
    int64_t AddTicketSilverGold = 0;
    int64_t AddPass = 0;
    int64_t AddNoAds = 0;

    // Reads the whole record or throws (nothing half-read): a field of the wrong type fails it.
    static Modifiers FromJson(const nlohmann::json& j);
};

}  // namespace Orl
