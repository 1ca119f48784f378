#pragma once
// The player data manager as the account tests start and stop it: on the test backend's host
// table, with no level to reload unless the test counts reloads; stopped with the popups, the sync
// loops and the sends still in flight wound down while the client is there.
#include <functional>

#include "game/account/PlayerDataManager.h"
#include "game/account/PlayerGeneralData.h"
#include "game/startup/KitSeamWiring.h"
#include "kit/ui/UIManager.h"
#include "platform/async/TaskScheduler.h"
#include "platform/engine/GameObject.h"
#include "tests/kit/backend/ApiTestSupport.h"
#include "tests/kit/playerdata/LocalPlayerDataTestSupport.h"

namespace AccountTest {

// Created and initialised, with the backend client's and the store's seams wired as the game's
// start wires them; the caller awaits its Setup(). `wire` sets the test's own callbacks.
inline Game::Account::PlayerDataManager* CreatePlayerDataManager(
    const std::function<void(Game::Account::PlayerDataManager&)>& wire = {}) {
    Game::WireKitAccountSeams();
    auto* manager =
        Platform::GameObject::Create("PlayerDataManager")->AddComponent<Game::Account::PlayerDataManager>();
    manager->ReloadLevel = [] {};
    if (wire) wire(*manager);
    manager->SetHostVersion(Server::Backend::BackendServices::HostTable());
    manager->Init(nullptr);
    return manager;
}

// `frames` steps the fixture's frames.
inline void StopPlayerData(const std::function<void(int)>& frames) {
    Dask::UI::UIManager::ResetForTests();
    // Sync loops and sends still in flight unwind while the client is there.
    Platform::Async::TaskScheduler::CancelAll();
    frames(3);
    StoreTest::Pump();
    Game::Account::PlayerDataManager::ResetForTests();
    Game::Account::PlayerGeneralData::SaveOwner = nullptr;
}

}  // namespace AccountTest
