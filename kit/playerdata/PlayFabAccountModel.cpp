/*
 * Converts the account model to and from its stored JSON record.
 */
#include "kit/playerdata/PlayFabAccountModel.h"

#include "platform/text/CheckedNumber.h"

namespace Brisko::LocalPlayerData {

nlohmann::ordered_json PlayFabAccountModel::ToJson() const {
    return {{"Version", Version}, {"PlayFabId", PlayFabId}, {"CustomId", CustomId},
            {"Email", Email},     {"Password", ""},         {"LoginType", static_cast<int>(LoginType)}};
}

PlayFabAccountModel PlayFabAccountModel::FromJson(const nlohmann::json& j) {
    PlayFabAccountModel m;
    m.Version = Platform::CheckedNumber::MemberOr<int64_t>(j, "Version", 0);
    // The empty string stands in only for an absent member; one of another type throws, and
    // ReadPlayerData then treats the record as unreadable.
    m.PlayFabId = j.value("PlayFabId", std::string());
    m.CustomId = j.value("CustomId", std::string());
    m.Email = j.value("Email", std::string());
    m.Password = j.value("Password", std::string());
    // The enum keyword is needed because the member of the same name hides the type here.
    m.LoginType = static_cast<enum LoginType>(Platform::CheckedNumber::MemberOr<int>(j, "LoginType", 0));
    return m;
}

}  // namespace Brisko::LocalPlayerData
