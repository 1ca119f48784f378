/*
 * Ties the resource HUD's view to the running level and unties it again on hiding. Show passes the
 * bounds, the screen's manager and callback, and then the model; after that, level changes renew
 * the progress bound and elevator purchases show the hotels button. Hide takes all of these links
 * back, so that neither the level nor the screen calls into a hidden HUD.
 */
#include "game/hud/GamePlayHudMediator.h"

#include "game/core/level/GameManager.h"
#include "game/core/ui/HudManager.h"
#include "game/hud/DeveloperHudMediator.h"
#include "game/hud/GameScreenLayout.h"
#include "game/hud/NoticeManager.h"
#include "game/hud/UIGameView.h"
#include "game/level/places/LevelView.h"
#include "game/startup/GameConstants.h"
#include "kit/core/Log.h"
#include "kit/ui/UIManager.h"

namespace Game::UI {

void GamePlayHudMediator::Show() {
    _view->ShowDeveloperButton(Game::GameConstants::IsDeveloperDevice());
    if (_levelView) {
        _view->MaxLevels = _levelView->MaxLevels();
        _view->MaxProgress = _levelView->MaxProgress(_gameManager ? _gameManager->Model->LoadLvl() : 1);
    }
    ShowHotelsButton();
    if (auto* screen = _view->GameScreen()) {
        screen->SetGameManager(_gameManager);
        screen->onDeveloperButton = [this] { OnDeveloperButtonClick(); };
    }
    // The level start's notice checks run against this level.
    if (NoticeManager::IsInstanceValid()) NoticeManager::Instance()->Init(_gameManager);
    // Comes after MaxLevels and MaxProgress, because SetModel draws at once and uses both.
    _view->SetModel(_gameManager ? _gameManager->Model : nullptr);
    if (_gameManager) {
        _gameManager->LEVEL_CHANGED() += {this, &GamePlayHudMediator::UpdateMaxProgress};
        _gameManager->ELEVATOR_PURCHASED() += {this, &GamePlayHudMediator::ShowHotelsButton};
    }
}

void GamePlayHudMediator::Hide() {
    if (_gameManager) {
        _gameManager->LEVEL_CHANGED() -= {this, &GamePlayHudMediator::UpdateMaxProgress};
        _gameManager->ELEVATOR_PURCHASED() -= {this, &GamePlayHudMediator::ShowHotelsButton};
    }
    if (_view) {
        _view->SetModel(nullptr);
        if (auto* screen = _view->GameScreen()) {
            screen->SetGameManager(nullptr);
            // The callback holds a raw pointer to this mediator, so it must not stay on the screen
            // after hiding.
            screen->onDeveloperButton = nullptr;
        }
        if (NoticeManager::IsInstanceValid()) NoticeManager::Instance()->Release();
    }
}

void GamePlayHudMediator::UpdateMaxProgress(int level) {
    // Sets the bound without redrawing; the label and the bar use it at the next model update.
    if (_levelView && _view) _view->MaxProgress = _levelView->MaxProgress(level);
}

void GamePlayHudMediator::ShowHotelsButton() {
    // Called by Show and by the elevator event. It only switches the button on, so repeated calls
    // change nothing.
    if (auto* button = _view ? _view->HotelsButton() : nullptr) button->SetActive(true);
}

void GamePlayHudMediator::OnHotelsButtonClick() {
    Dask::UI::UIManager::ShowPopup("WorldMapPopup");
}

void GamePlayHudMediator::OnDeveloperButtonClick() {
#ifdef MOORVALE_DEVELOPER_BUILD
    // The device is tested again at the click, not only when the button is shown. A failed test
    // falls through to the log line, the only path in builds without the panel.
    if (_hudManager && Game::GameConstants::IsDeveloperDevice()) {
        _hudManager->ShowSingle<DeveloperHudMediator>();
        return;
    }
#endif
    Game::Log::Info("[GamePlayHud] The developer panel is not part of this build");
}

}  // namespace Game::UI
