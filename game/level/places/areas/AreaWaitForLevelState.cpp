/*
 * Holds an area locked until the hotel level reaches its target, then hands it over to the
 * ready-to-purchase state. Initialize draws the locked look, tests the level once and only then
 * subscribes to the spot, level and purchase events; Dispose undoes those subscriptions. The
 * switch compares the raw target, while RequiredLevel serves only the numbers shown to the player.
 */
#include "game/level/places/areas/AreaWaitForLevelState.h"

#include "game/level/characters/PlayerController.h"
#include "game/level/places/areas/AreaReadyToPurchaseState.h"
#include "game/progression/PrestigeManager.h"

namespace Game::Level {

// At level 2 an area with target 3 shows its lock and one with target 4 does not; at level 3 the
// reach widens to target 5.
bool AreaWaitForLevelState::ShowsLock(int lvl, int targetLvl) {
    if (lvl <= 2) return lvl >= targetLvl - 1;
    return lvl >= targetLvl - 2;
}

int AreaWaitForLevelState::RequiredLevel() const {
    const auto* prestige = Game::Progression::PrestigeManager::Instance();
    const int target = _area->Model.TargetPurchaseValue;
    return prestige ? prestige->GetRequiredPrestigeLevelByLevel(_gameManager->Model->Hotel, target) : target;
}

void AreaWaitForLevelState::Initialize() {
    auto& model = _area->Model;
    // Areas 1 and 2 get no previous area, so OnAreaPurchased does nothing for them.
    if (_area->Number - 1 > 1) _prevArea = _gameManager->FindArea(_area->Number - 1);
    model.IsLocked = true;
    model.SetChanged();
    if (auto* v = _area->View()) {
        if (auto* hud = v->HudView()) {
            hud->SetRequiredLevel(RequiredLevel());
            hud->OnModelChanged(model);
            if (!ShowsLock(WorldLvl(), model.TargetPurchaseValue))
                _area->ShowHud(false);
            else
                hud->Locked();
        }
        v->ShowUnlockButtons(false);
        v->HideUtil();
        v->HideFloors();
        v->HideHidingWalls();
        v->HidePermanentWalls();
    }
    OnLvlChanged(WorldLvl());
    // The level may already have been enough, in which case the area has moved on and this state
    // must not subscribe.
    if (_area->CurrentState() != this) return;
    _gameManager->AddItem(_area->ItemBuyUpdate());
    _area->ItemBuyUpdate()->PLAYER_ON_ITEM() += {this, &AreaWaitForLevelState::PlayerOnItem};
    _gameManager->LEVEL_CHANGED() += {this, &AreaWaitForLevelState::OnLvlChanged};
    _gameManager->AREA_PURCHASED() += {this, &AreaWaitForLevelState::OnAreaPurchased};
}

void AreaWaitForLevelState::OnLvlChanged(int lvl) {
    if (AreaController::IsPurchasable(lvl, _area->Model.TargetPurchaseValue))
        _area->SwitchToState(std::make_unique<AreaReadyToPurchaseState>());
}

void AreaWaitForLevelState::OnAreaPurchased(AreaController* bought) {
    if (!_prevArea || !bought) return;
    // With _prevArea number 5, buying area 5 or 4 reveals the lock; with number 3 only area 3
    // does, since 2 fails the lower bound.
    if (bought->Number == _prevArea->Number ||
        (bought->Number >= 3 && bought->Number == _prevArea->Number - 1)) {
        _area->ShowHud(true);
        if (auto* v = _area->View(); v && v->HudView()) v->HudView()->Locked();
        OnLvlChanged(WorldLvl());
    }
}

void AreaWaitForLevelState::PlayerOnItem(ItemController* spot) {
    _gameManager->FireNotificationNeedLvl(spot->GetPosition(), RequiredLevel());
    if (auto* player = _gameManager->Player.get()) player->Pause();
    _gameManager->AddItem(spot);
}

void AreaWaitForLevelState::Dispose() {
    _gameManager->RemoveItem(_area->ItemBuyUpdate());
    _area->ItemBuyUpdate()->PLAYER_ON_ITEM() -= {this, &AreaWaitForLevelState::PlayerOnItem};
    _gameManager->LEVEL_CHANGED() -= {this, &AreaWaitForLevelState::OnLvlChanged};
    _gameManager->AREA_PURCHASED() -= {this, &AreaWaitForLevelState::OnAreaPurchased};
}

}  // namespace Game::Level
