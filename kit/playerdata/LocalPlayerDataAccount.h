#pragma once
// The backend client's view of the account: the ids of the account model the local player store
// loaded (empty until it has loaded one).
#include "kit/backend/LocalAccount.h"
#include "kit/playerdata/LocalPlayerData.h"

namespace Brisko::LocalPlayerData {

class LocalPlayerDataAccount final : public PlayFabAPI::ILocalAccountSource {
public:
    std::string PlayFabId() const override { return LocalPlayerData::GetPlayFabId(); }
    std::string CustomId() const override { return LocalPlayerData::GetCustomId(); }
    std::string_view ImplementationName() const override { return "LocalPlayerDataAccount"; }
};

}  // namespace Brisko::LocalPlayerData
