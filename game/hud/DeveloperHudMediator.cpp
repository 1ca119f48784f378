/*
 * Connects the developer panel's view to the command functions for as long as the panel is shown.
 * Show fills the sliders from the model and then subscribes; Hide takes the same subscriptions
 * back. Slider releases and typed text arrive as events of the view, button presses as clicks of
 * the buttons, and the handlers pass them on, mostly to DeveloperCommands. The injected objects
 * are tested before use, so the panel can open without a level, its sliders then left as they
 * were.
 */
#include "game/hud/DeveloperHudMediator.h"

#ifdef MOORVALE_DEVELOPER_BUILD
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/core/ui/HudManager.h"
#include "game/hud/DeveloperCommands.h"
#include "game/hud/GameView.h"
#include "game/level/places/LevelView.h"
#include "game/startup/GameConstants.h"
#include "kit/core/Log.h"
#include "kit/ui/UIManager.h"

namespace Game::UI {

namespace {
// A null button is skipped, so a panel laid out without one of them still opens.
void ShowButton(Platform::UI::Button* button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}
}  // namespace

void DeveloperHudMediator::Show() {
    // The camera controller hands the joystick back once it follows the player again.
    if (auto* stick = _gameView ? _gameView->Joystick() : nullptr) stick->SetEnabled(false);
    // Read once per showing and applied to the four buttons below; the close and load-gameplay
    // buttons are not affected by it.
    _isDeveloperDevice = Game::GameConstants::IsDeveloperDevice();
    ShowButton(_view->AddCashButton.Get(), _isDeveloperDevice);
    ShowButton(_view->CheatQuestButton.Get(), _isDeveloperDevice);
    ShowButton(_view->ResetButton.Get(), _isDeveloperDevice);
    ShowButton(_view->ClearSyncDataButton.Get(), _isDeveloperDevice);
    if (_gameManager && _gameManager->Model) {
        auto& model = *_gameManager->Model;
        // The limits go in before the value, because LoadProgress reads the value back from the
        // slider: under an old maximum of 1, a progress of 40 would come back as 1. Without a
        // level view the current progress serves as the maximum.
        _view->SetProgressSliderLimits(
            0, _levelView ? _levelView->MaxProgress(model.LoadLvl()) : model.LoadProgress());
        _view->LoadProgress(model.LoadProgress());
        // Levels count from 1, while progress counts from 0. Without a level view the slider ends
        // at the current level.
        _view->SetLvlSliderLimits(1, _levelView ? _levelView->MaxLevels() : model.LoadLvl());
        _view->LoadLvl(model.LoadLvl());
    }
    // A listener is named by object and method, which lets Hide remove it by building an equal
    // pair. A listener added here needs its partner there.
    _view->SAVE.AddListener({this, &DeveloperHudMediator::Save});
    _view->EXECUTE_CHEAT_CODE.AddListener({this, &DeveloperHudMediator::OnExecuteCheatCode});
    if (auto* b = _view->CloseButton.Get()) b->onClick.AddListener({this, &DeveloperHudMediator::OnClose});
    if (auto* b = _view->AddCashButton.Get())
        b->onClick.AddListener({this, &DeveloperHudMediator::OnAddCash});
    if (auto* b = _view->CheatQuestButton.Get())
        b->onClick.AddListener({this, &DeveloperHudMediator::OnCheatQuest});
    if (auto* b = _view->ResetButton.Get()) b->onClick.AddListener({this, &DeveloperHudMediator::OnReset});
    if (auto* b = _view->ClearSyncDataButton.Get())
        b->onClick.AddListener({this, &DeveloperHudMediator::OnClearSyncData});
    if (auto* b = _view->LoadGameplayButton.Get())
        b->onClick.AddListener({this, &DeveloperHudMediator::OnLoadGameplay});
}

void DeveloperHudMediator::Hide() {
    // A listener left behind would still be attached at the next Show, and one click could then
    // act twice.
    _view->SAVE.RemoveListener({this, &DeveloperHudMediator::Save});
    _view->EXECUTE_CHEAT_CODE.RemoveListener({this, &DeveloperHudMediator::OnExecuteCheatCode});
    if (auto* b = _view->CloseButton.Get()) b->onClick.RemoveListener({this, &DeveloperHudMediator::OnClose});
    if (auto* b = _view->AddCashButton.Get())
        b->onClick.RemoveListener({this, &DeveloperHudMediator::OnAddCash});
    if (auto* b = _view->CheatQuestButton.Get())
        b->onClick.RemoveListener({this, &DeveloperHudMediator::OnCheatQuest});
    if (auto* b = _view->ResetButton.Get()) b->onClick.RemoveListener({this, &DeveloperHudMediator::OnReset});
    if (auto* b = _view->ClearSyncDataButton.Get())
        b->onClick.RemoveListener({this, &DeveloperHudMediator::OnClearSyncData});
    if (auto* b = _view->LoadGameplayButton.Get())
        b->onClick.RemoveListener({this, &DeveloperHudMediator::OnLoadGameplay});
}

void DeveloperHudMediator::OnClose() {
    if (_hudManager) _hudManager->HideSingle();
}

void DeveloperHudMediator::Save() {
    // Writes both values even if only one slider was moved; the other is still the one loaded by
    // Show.
    if (_gameManager) DeveloperCommands::SaveProgressAndLevel(*_gameManager, _view->Progress, _view->Lvl);
}

void DeveloperHudMediator::OnAddCash() {
    if (_gameManager) DeveloperCommands::AddCash(*_gameManager);
}

void DeveloperHudMediator::OnCheatQuest() {
    // The returned count is dropped, so the panel does not tell whether a quest moved.
    DeveloperCommands::AdvanceDailyQuests();
}
void DeveloperHudMediator::OnReset() {
    DeveloperCommands::ResetPreferences();
}
void DeveloperHudMediator::OnClearSyncData() {
    DeveloperCommands::ClearSyncData();
}
void DeveloperHudMediator::OnLoadGameplay() {
    DeveloperCommands::ReloadGame();
}

void DeveloperHudMediator::OnExecuteCheatCode(const std::string& text) {
    if (!_gameManager) return;
    const auto result = DeveloperCommands::Run(text, *_gameManager);
    // Tested before the alert, since this command brings none. No restore is started; the id is
    // dropped after the log line.
    if (!result.restoreAccountId.empty()) {
        Game::Log::Info("[DeveloperHud] RestoreAccount is not wired to the panel");
        return;
    }
    if (result.alert) Dask::UI::UIManager::ShowAlertMessage(result.message, *result.alert);
}

}  // namespace Game::UI
#endif
