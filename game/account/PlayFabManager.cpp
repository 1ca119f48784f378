/*
 * Keeps the first awakened manager as the shared instance and fetches the player's profile and the
 * title's "Define" record from the backend. Both requests answer through callbacks while a
 * coroutine polls in one-second steps, so an answer can arrive after the wait, or the manager, is
 * gone. Shared holders and the _alive flag exist for that case.
 */
#include "game/account/PlayFabManager.h"

#include <nlohmann/json.hpp>

#include "kit/backend/APIManager.h"
#include "kit/backend/JsonFields.h"
#include "kit/backend/LocalAccount.h"
#include "kit/core/Log.h"
#include "platform/async/Awaitables.h"
#include "platform/backend/IHostedBackend.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/text/BoundedJson.h"

namespace Orl {

using namespace Platform::Backend;
using Brisko::PlayFabAPI::APIManager;
using Brisko::PlayFabAPI::LocalAccount;
using Platform::Async::Task;

REGISTER_COMPONENT(PlayFabManager);

namespace {
PlayFabManager* g_instance = nullptr;
}

PlayFabManager* PlayFabManager::Instance() {
    return g_instance;
}

// The first manager to wake stays the instance; a later one does not replace it.
void PlayFabManager::Awake() {
    if (!g_instance) g_instance = this;
}

PlayFabManager::~PlayFabManager() {
    *_alive = false;
    // Only the registered manager clears the pointer, so destroying a duplicate leaves the real
    // instance in place.
    if (g_instance == this) g_instance = nullptr;
}

void PlayFabManager::OnDestroy() {
    if (g_instance == this) g_instance = nullptr;
}

void PlayFabManager::OnError(const BackendError& error) {
    Game::Log::Error("PlayFab Error: " + error.Report());
}

Task<std::optional<PlayerProfile>> PlayFabManager::RequestPlayerProfileModel(float timeOut) {
    // The callback and this coroutine share the holder itself, so neither touches the manager
    // after the request has started.
    auto held = _playerProfileModel;
    const auto playerId = LocalAccount::GetPlayFabId();
    // The kept profile serves only the player it belongs to; after a change of account the ids
    // differ and a new one is fetched.
    if (*held && (*held)->PlayerId == playerId) co_return *held;
    auto completed = std::make_shared<bool>(false);
    if (auto* backend = APIManager::Backend()) {
        backend->GetPlayerProfile(
            playerId, PlayerProfileViewConstraints{},
            [held, completed](const PlayerProfile& p) {
                *held = p;  // a late answer still replaces the kept profile
                *completed = true;
            },
            &PlayFabManager::OnError);
    }
    // timeOut counts one-second steps, and a fraction adds a whole step: 2.5 lets counter run
    // through 0, 1 and 2, so up to three delays.
    for (int counter = 0; !*completed && counter < timeOut; ++counter) co_await Platform::Async::Delay(1000);
    if (*completed) co_return *held;
    Game::Log::Error("Fail to get player profile model");
    co_return std::nullopt;
}

void PlayFabManager::GetEventConfig() {
    // Not awaited: callers return at once and find the outcome later in titleDataDefine.
    ReadEventConfig().Forget();
}

Task<void> PlayFabManager::ReadEventConfig() {
    auto* backend = APIManager::Backend();
    // Once the record has been read it is not fetched again; after a failed read titleDataDefine
    // is still empty, so a later call can retry.
    if (!backend || !backend->IsClientLoggedIn() || titleDataDefine) co_return;
    // This copy of the flag outlives the manager, so the callback and the loop below can ask
    // whether the manager still exists.
    auto alive = _alive;
    backend->GetTitleData(
        {},
        [this, alive](const std::map<std::string, std::string>& data) {
            auto it = data.find("Define");
            if (it == data.end()) {
                Game::Log::Warning("No Defineconfig!");
                return;
            }
            if (it->second.empty()) {
                Game::Log::Error("GetEventConfig: JSON data is null or empty");
                return;
            }
            auto j = Platform::BoundedJson::Parse(it->second);
            if (j.is_discarded() || !j.is_object()) {
                Game::Log::Error("GetEventConfig: the Define record is not a JSON object");
                return;
            }
            // Fields are read into a local record, so one that throws leaves titleDataDefine unset
            // instead of half filled.
            TitleDataDefine d;
            try {
                namespace J = Brisko::PlayFabAPI::Json;
                J::Read(j, "DailyRetweetURL", d.DailyRetweetURL);
                J::Read(j, "DailyReplyURL", d.DailyReplyURL);
                J::Read(j, "DailyQuoteURL", d.DailyQuoteURL);
                J::Read(j, "RankNoticeURL", d.RankNoticeURL);
                J::Read(j, "RankNoticeText", d.RankNoticeText);
            } catch (const std::exception& e) {
                Game::Log::Error(std::string("GetEventConfig: ") + e.what());
                return;
            }
            // The first use of a member in this callback, so the flag must be checked before it;
            // the earlier exits touch only the answer and the log.
            if (*alive) titleDataDefine = std::move(d);
        },
        [](const BackendError& e) { Game::Log::Error("Error getting titleData: " + e.Report()); });
    // Only bounds the wait; its end changes nothing. This object may be gone by then.
    for (int counter = 0; *alive && !titleDataDefine && counter < 5; ++counter)
        co_await Platform::Async::Delay(1000);
}

}  // namespace Orl
