#pragma once
#include <string>

#include "kit/playerdata/LocalBaseModel.h"

namespace Brisko::LocalPlayerData {

enum class LoginType { None = 0, CustomId = 1, Apple = 2, Google = 3, Email = 4, Facebook = 5 };

// The account this device belongs to, stored under "Account". The e-mail password is kept in the
// protected credential storage, never here: the Password field is only read from older saves
// and always written empty.
struct PlayFabAccountModel : LocalBaseModel {
    std::string PlayFabId;
    std::string CustomId;
    std::string Email;
    std::string Password;
    enum LoginType LoginType = ::Brisko::LocalPlayerData::LoginType::None;

    nlohmann::ordered_json ToJson() const override;
    static PlayFabAccountModel FromJson(const nlohmann::json& j);
};

}  // namespace Brisko::LocalPlayerData
