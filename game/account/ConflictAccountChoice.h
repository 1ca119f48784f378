#pragma once
// The account-conflict choice without its popup: the cloud progress read from a login result
// (gems, skill-tree level, cash of the cloud model's own world) for the comparison, and what each
// choice does. A cloud record that cannot be read shows the defaults (0, 1, 0) and is logged.
#include <functional>
#include <string>

#include "game/account/PlayerDataManager.h"
#include "platform/backend/BackendTypes.h"

namespace Game::Account {

class ConflictAccountChoice {
public:
    struct Param {
        Platform::Backend::LoginResult LoginResult;
        Brisko::LocalPlayerData::LoginType LoginType = Brisko::LocalPlayerData::LoginType::None;
        std::string CustomId;
        // true keeps the cloud data, false the current data; may be empty.
        std::function<void(bool)> Callback;
    };

    static int GetGemFromLoginResult(const Platform::Backend::LoginResult& result);
    static int GetSkillTreeLvlFromLoginResult(const Platform::Backend::LoginResult& result);
    static int GetCashFromLoginResult(const Platform::Backend::LoginResult& result);

    // Each hides the popup first (hide may be empty). Keeping the current data after a Google
    // sign-in signs out of Google before the callback runs.
    static void OnBtnSelectCurrentClick(const Param& param, const std::function<void()>& hide);
    static void OnBtnSelectCloudClick(const Param& param, const std::function<void()>& hide);
};

}  // namespace Game::Account
