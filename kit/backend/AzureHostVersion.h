#pragma once
// The host table: for each host version the absolute address of every web function. A function's
// full name is "<host>_<name>"; GetUrl finds the first row, in host and then row order, whose
// host and name compose exactly that full name, so one table holds all versions side by side.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "kit/backend/HostVersion.h"

namespace Brisko::PlayFabAPI {

struct AzureFunctionUrl {
    std::string Name;
    std::string Url;
};

struct AzureFunctionUrlHost {
    std::string Host;
    std::vector<AzureFunctionUrl> LstUrls;
};

class BaseAzureHostVersion {
public:
    virtual ~BaseAzureHostVersion() = default;
    std::vector<AzureFunctionUrlHost> LstHosts;

    // None when no row matches (ordinal, case-sensitive).
    std::optional<std::string> GetUrl(const std::string& functionName) const;
    // Reads rows of the form [{"Host": "DEV", "LstUrls": [{"Name": ..., "Url": ...}]}]; rows that
    // are not of that shape are skipped.
    void LoadRows(const nlohmann::json& rows);
};

template <class T>
class AzureHostVersion : public BaseAzureHostVersion {
public:
    T CurrentVersion{};
};

}  // namespace Brisko::PlayFabAPI

namespace Orl {

// The game's host table.
class OrlAzureHostVersion : public Brisko::PlayFabAPI::AzureHostVersion<HostVersion> {};

}  // namespace Orl
