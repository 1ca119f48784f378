/*
 * Fills the host table from JSON and resolves a full function name by matching its host prefix
 * first, then the remaining name.
 */
#include "kit/backend/AzureHostVersion.h"

namespace Brisko::PlayFabAPI {

std::optional<std::string> BaseAzureHostVersion::GetUrl(const std::string& functionName) const {
    // For host "DEV", "DEV_Login" passes and leaves "Login", while "DEVX_Login" fails on the
    // character at index 3. The size test comes first because it keeps that index inside the name.
    for (const auto& host : LstHosts) {
        // Compare without building the joined text for every row.
        if (functionName.size() <= host.Host.size() ||
            functionName.compare(0, host.Host.size(), host.Host) != 0 ||
            functionName[host.Host.size()] != '_')
            continue;
        const std::string_view rest = std::string_view(functionName).substr(host.Host.size() + 1);
        // A matching host without the row does not end the search, so a second entry for the same
        // host is still tried.
        for (const auto& row : host.LstUrls)
            if (row.Name == rest) return row.Url;
    }
    return std::nullopt;
}

void BaseAzureHostVersion::LoadRows(const nlohmann::json& rows) {
    // Clearing comes before the shape check, so input that is not an array leaves an empty table,
    // not the previous one.
    LstHosts.clear();
    if (!rows.is_array()) return;
    for (const auto& h : rows) {
        if (!h.is_object() || !h.contains("Host") || !h["Host"].is_string()) continue;
        AzureFunctionUrlHost host;
        host.Host = h["Host"].get<std::string>();
        if (h.contains("LstUrls") && h["LstUrls"].is_array())
            for (const auto& u : h["LstUrls"])
                if (u.is_object() && u.contains("Name") && u["Name"].is_string() && u.contains("Url") &&
                    u["Url"].is_string())
                    host.LstUrls.push_back({u["Name"].get<std::string>(), u["Url"].get<std::string>()});
        LstHosts.push_back(std::move(host));
    }
}

}  // namespace Brisko::PlayFabAPI
