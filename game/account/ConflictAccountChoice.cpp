/*
 * Reads the cloud progress out of a login result and carries out the player's choice between cloud
 * and current data. The getters share one path: CloudEntry finds and parses the general-data
 * record, and the text of the wanted entry is then decoded on its own. The two click handlers hide
 * the popup and report the choice last.
 */
#include "game/account/ConflictAccountChoice.h"

#include <optional>

#include "game/account/GoogleSignInUtils.h"
#include "game/core/model/GameModel.h"
#include "kit/core/Log.h"
#include "platform/text/BoundedJson.h"

namespace Game::Account {

namespace {

// The entry's Data of the cloud general-data record, none when there is none or it is unreadable.
std::optional<std::string> CloudEntry(const Platform::Backend::LoginResult& result, const std::string& key) {
    const auto& data = result.InfoResultPayload.UserReadOnlyData;
    if (!data) return std::nullopt;
    auto it = data->find(NameOf(OrlDataModelKey::GeneralData));
    if (it == data->end()) return std::nullopt;
    try {
        // The record is JSON text whose entries hold text of their own, so callers decode a second
        // time. Failures of parsing and of building the model both land in the catch.
        const auto model = GeneralDataModel::FromJson(Platform::BoundedJson::ParseOrThrow(it->second.Value));
        if (const auto* entry = model.DataDict.Find(key)) return entry->Data;
    } catch (const std::exception& e) {
        Log::Error(std::string("[ConflictAccount] the cloud GeneralData cannot be read: ") + e.what());
    }
    return std::nullopt;
}

std::optional<Domain::GameModel> CloudModel(const Platform::Backend::LoginResult& result) {
    auto text = CloudEntry(result, Domain::GameModel::RecordKey);
    // A missing entry returns quietly; only a model that is present but unreadable is logged here.
    if (!text) return std::nullopt;
    Domain::GameModel model;
    if (!model.FromJson(*text)) {
        Log::Error("[ConflictAccount] the cloud model cannot be read");
        return std::nullopt;
    }
    return model;
}

}  // namespace

int ConflictAccountChoice::GetGemFromLoginResult(const Platform::Backend::LoginResult& result) {
    // Nothing is cached: each getter parses the whole record again.
    auto model = CloudModel(result);
    return model ? model->Gem : 0;
}

int ConflictAccountChoice::GetCashFromLoginResult(const Platform::Backend::LoginResult& result) {
    auto model = CloudModel(result);
    return model ? model->MoorvaleCash() : 0;
}

int ConflictAccountChoice::GetSkillTreeLvlFromLoginResult(const Platform::Backend::LoginResult& result) {
    auto text = CloudEntry(result, "SkillTreeLvl1");
    if (!text) return 1;
    auto j = Platform::BoundedJson::Parse(*text);
    // The level may be stored as a number or as text: 7 and "7" both give 7. Text that does not
    // start with a number makes stoi throw, and a fraction such as 7.5 matches neither case; both
    // are logged and give 1.
    if (j.is_number_integer()) return j.get<int>();
    if (j.is_string()) {
        try {
            return std::stoi(j.get<std::string>());
        } catch (const std::exception&) {
        }
    }
    Log::Error("[ConflictAccount] the cloud skill-tree level cannot be read");
    return 1;
}

void ConflictAccountChoice::OnBtnSelectCurrentClick(const Param& param, const std::function<void()>& hide) {
    // Calling an empty std::function throws, hence the tests on hide and Callback.
    if (hide) hide();
    if (param.LoginType == Brisko::LocalPlayerData::LoginType::Google) Orl::GoogleSignInUtils::SignOut();
    if (param.Callback) param.Callback(false);
}

void ConflictAccountChoice::OnBtnSelectCloudClick(const Param& param, const std::function<void()>& hide) {
    if (hide) hide();
    if (param.Callback) param.Callback(true);
}

}  // namespace Game::Account
