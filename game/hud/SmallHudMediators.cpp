/*
 * Connects the small HUDs' buttons to what they do; each Show that adds handlers has a Hide that
 * removes the same ones. Closing the level-up note pays its fixed cash before it hides. Both
 * buttons of the not-enough-cash note simply close it, while the settings HUD closes through the
 * HUD manager.
 */
#include "game/hud/SmallHudMediators.h"

#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/core/ui/HudManager.h"

namespace Game::UI {

void LevelUpHudMediator::Show() {
    if (_gameManager && _gameManager->Model)
        if (auto* t = _view->LevelText.Get()) t->SetText(std::to_string(_gameManager->Model->LoadLvl()));
    if (auto* b = _view->CloseButton.Get()) b->onClick.AddListener({this, &LevelUpHudMediator::OnClose});
}

void LevelUpHudMediator::Hide() {
    if (auto* b = _view->CloseButton.Get()) b->onClick.RemoveListener({this, &LevelUpHudMediator::OnClose});
}

void LevelUpHudMediator::OnClose() {
    // Without a manager or model no cash is paid, but the note still hides.
    if (_gameManager && _gameManager->Model) {
        auto& model = *_gameManager->Model;
        model.MoorvaleCash() = Game::Domain::GameModel::SaturatingAdd(model.MoorvaleCash(), kCloseReward);
        model.Save();
        model.SetChanged();
    }
    InternalHide();
}

void NotEnoughCashHudMediator::Show() {
    _view->CLICK_CLOSE() += {this, &NotEnoughCashHudMediator::Close};
    _view->CLICK_ADD_CASH() += {this, &NotEnoughCashHudMediator::Close};
}

void NotEnoughCashHudMediator::Hide() {
    _view->CLICK_CLOSE() -= {this, &NotEnoughCashHudMediator::Close};
    _view->CLICK_ADD_CASH() -= {this, &NotEnoughCashHudMediator::Close};
}

void SettingsHudMediator::Show() {
    if (auto* b = _view->CloseButton.Get()) b->onClick.AddListener({this, &SettingsHudMediator::OnClose});
}

void SettingsHudMediator::Hide() {
    if (auto* b = _view->CloseButton.Get()) b->onClick.RemoveListener({this, &SettingsHudMediator::OnClose});
}

void SettingsHudMediator::OnClose() {
    // Without a HUD manager the click has no effect and the HUD stays open.
    if (_hudManager) _hudManager->HideAdditional<SettingsHudMediator>();
}

}  // namespace Game::UI
