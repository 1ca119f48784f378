/*
 * Builds a Modifiers record from the JSON of a web function's answer. Amounts go through
 * ReadAmount, text and maps through Read, and the nested models through their own JSON
 * conversions. An absent or null field keeps its default, while an exception from any field leaves
 * the caller with no record, since the one being filled is local.
 */
#include "game/account/Modifiers.h"

#include <stdexcept>

#include "platform/text/CheckedNumber.h"

namespace Orl {

namespace {

template <class T>
void Read(const nlohmann::json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    out = Platform::CheckedNumber::Get<T>(*it);
}

void ReadAmount(const nlohmann::json& j, const char* key, int64_t& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    // Without this check get would quietly cut 5.7 down to 5. A value of 5 passes; 5.0 and "5"
    // throw.
    if (!it->is_number_integer()) throw std::invalid_argument(std::string(key) + " is not a whole number");
    // An amount beyond the signed 64-bit range reads as unsigned: refuse it rather than wrap.
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
        throw std::out_of_range(std::string(key) + " is out of range");
    // The largest value that gets here is 9223372036854775807; one more has already been refused.
    out = it->get<int64_t>();
}

}  // namespace

Modifiers Modifiers::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) throw std::invalid_argument("Modifiers is not a JSON object");
    Modifiers m;
    Read(j, "Statistics", m.Statistics);
    Read(j, "Currencies", m.Currencies);
    if (auto it = j.find("Storage"); it != j.end() && !it->is_null())
        m.Storage = it->get<StorageServerModel>();
    if (auto it = j.find("MailInventory"); it != j.end() && !it->is_null())
        m.MailInventory = it->get<MailInventoryServerModel>();
    // Copied as raw JSON with no check of its shape, so whoever uses it must validate it.
    if (auto it = j.find("SEIWalletData"); it != j.end() && !it->is_null()) m.SEIWalletData = *it;
    ReadAmount(j, "AddCoin", m.AddCoin);
    ReadAmount(j, "AddGem", m.AddGem);
    ReadAmount(j, "AddClover", m.AddClover);
    Read(j, "AddSkin", m.AddSkin);
    Read(j, "AddMountItem", m.AddMountItem);
    ReadAmount(j, "AddTicketSilver", m.AddTicketSilver);
    ReadAmount(j, "AddTicketGold", m.AddTicketGold);
    ReadAmount(j, "AddTicketSilverGold", m.AddTicketSilverGold);
    ReadAmount(j, "AddPass", m.AddPass);
    ReadAmount(j, "AddNoAds", m.AddNoAds);
    return m;
}

}  // namespace Orl
