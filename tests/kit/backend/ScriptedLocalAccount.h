#pragma once
// The account a test says this device holds, read when the backend client asks.
#include <functional>
#include <memory>
#include <string>

#include "kit/backend/LocalAccount.h"

namespace TestDoubles {

class ScriptedLocalAccount final : public Brisko::PlayFabAPI::ILocalAccountSource {
public:
    std::function<std::string()> playFabId = [] { return std::string(); };
    std::function<std::string()> customId = [] { return std::string(); };

    std::string PlayFabId() const override { return playFabId(); }
    std::string CustomId() const override { return customId(); }
    std::string_view ImplementationName() const override { return "ScriptedLocalAccount"; }
};

// Wires the backend client to read the account from these functions (an empty custom id when
// none is given).
inline void HoldAccount(std::function<std::string()> playFabId, std::function<std::string()> customId = {}) {
    auto account = std::make_shared<ScriptedLocalAccount>();
    account->playFabId = std::move(playFabId);
    if (customId) account->customId = std::move(customId);
    Brisko::PlayFabAPI::LocalAccount::Source.Set(std::move(account));
}

}  // namespace TestDoubles
