/*
 * Loads the game config into the root context, sets up the player's data and hands over to the
 * level-loading state. Initialize starts Run without waiting for it, and Run checks its token
 * after each wait, so a cancelled run never switches state.
 */
#include "game/states/GameInitializeState.h"

#include "game/account/PlayerDataManager.h"
#include "game/core/config/GameConfig.h"
#include "game/core/net/InternetCheckUtil.h"
#include "game/states/GameLoadLevelState.h"
#include "kit/core/Log.h"

namespace Game::States {

void GameInitializeState::Initialize() {
    _scope = Platform::Async::CancellationScope();
    Platform::Async::CancellationToken::Use use(_scope.Token());
    Run().Forget();
}

Platform::Async::Task<void> GameInitializeState::Run() {
    const auto token = _scope.Token();
    auto config = Game::Config::GameConfig::Load();
    if (!config) {
        Game::Log::Error("[GameInitializeState] GameConfig could not be loaded; the game cannot start");
        // No switch follows, so the game stays in this state.
        co_return;
    }
    _context->Install(config);
    // Applied before the switch below, so the next state can be given the config.
    _context->ApplyInstall();

    co_await Orl::InternetCheckUtil::WaitForInternetConnection();
    if (token.IsCancellationRequested()) co_return;

    // Without a manager the level loads anyway.
    if (auto* playerData = Game::Account::PlayerDataManager::Instance()) {
        co_await playerData->Setup();
        if (token.IsCancellationRequested()) co_return;
        // The sign-in runs in the background while the level loads.
        if (auto* again = Game::Account::PlayerDataManager::Instance()) again->HandleLoginDeferred().Forget();
    }
    _gameStateManager->SwitchToState(std::make_unique<GameLoadLevelState>());
}

}  // namespace Game::States
