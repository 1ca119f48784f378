#include "game/level/places/stations/StationStates.h"

#include "game/level/characters/supplies/ItemUtilityView.h"
#include "game/level/characters/supplies/UtilityView.h"
#include "game/level/places/entities/PlaceCamera.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

void ShowSupplyPickUps(UtilityController* utility, Game::Config::InventoryType kind) {
    if (!utility || !utility->View() || kind == Game::Config::InventoryType::None) return;
    for (auto* spot : utility->View()->Items())
        if (spot && spot->Inventory() == kind) spot->gameObject()->SetActive(true);
}

void StationState::ShowSupplyPickUps(Game::Config::InventoryType kind) {
    _supplyKind = kind;
    if (kind == Game::Config::InventoryType::None) return;
    if (_gameManager->Utility)
        OnUtilityInit(_gameManager->Utility);
    else
        _gameManager->UTILITY_CONTROLLER_INIT() += {this, &StationState::OnUtilityInit};
}

void StationState::StopShowingSupplyPickUps() {
    _gameManager->UTILITY_CONTROLLER_INIT() -= {this, &StationState::OnUtilityInit};
}

void StationState::OnUtilityInit(UtilityController* utility) {
    Game::Level::ShowSupplyPickUps(utility, _supplyKind);
}

void StationInitializeState::Initialize() {
    _station->ShowHud(false);
    if (_station->Model.IsPurchased && AreaBought())
        _station->SwitchToPurchasedState();
    else if (Purchasable(Progress()))
        _station->SwitchToState(std::make_unique<StationReadyToPurchaseState>());
    else
        _station->SwitchToState(std::make_unique<StationHiddenState>());
}

void StationHiddenState::Initialize() {
    _station->ShowHud(false);
    _station->ShowMeshes(false);
    _station->Model.IsLocked = false;
    _station->HideWalls();
    OnLvlChanged(WorldLvl());
    _gameManager->PROGRESS_CHANGED() += {this, &StationHiddenState::OnProgressChanged};
    _gameManager->AREA_PURCHASED() += {this, &StationHiddenState::OnAreaPurchased};
    _gameManager->LEVEL_CHANGED() += {this, &StationHiddenState::OnLvlChanged};
}

void StationHiddenState::Dispose() {
    _gameManager->PROGRESS_CHANGED() -= {this, &StationHiddenState::OnProgressChanged};
    _gameManager->AREA_PURCHASED() -= {this, &StationHiddenState::OnAreaPurchased};
    _gameManager->LEVEL_CHANGED() -= {this, &StationHiddenState::OnLvlChanged};
}

void StationHiddenState::OnProgressChanged(int progress) {
    if (Purchasable(progress)) _station->SwitchToState(std::make_unique<StationReadyToPurchaseState>());
}

void StationHiddenState::OnAreaPurchased(AreaController* area) {
    if (!area || area->Number != _station->Model.Area) return;
    // Bought already (with its toilet namesake) and now in a bought area: it opens, it is not sold twice.
    if (_station->Model.IsPurchased && AreaBought()) return _station->SwitchToPurchasedState();
    OnProgressChanged(Progress());
    if (_station->CurrentState() == this) OnLvlChanged(WorldLvl());
}

void StationHiddenState::OnLvlChanged(int level) {
    if (AreaBought()) _station->UpdateWalls(false, level);
}

void StationReadyToPurchaseState::Initialize() {
    if (auto* v = _station->PlaceView(); v && v->HudView()) {
        v->HudView()->ReadyToPuchase();
        v->HudView()->OnModelChanged(_station->Model);
    }
    _station->ShowHud(true);
    _station->ShowMeshes(false);
    _station->UpdateWalls(false, WorldLvl());
    auto& model = _station->Model;
    // A payment cut short by quitting resumes where it stopped.
    if (auto remaining =
            PurchaseProgress::LoadRemaining(*_gameManager->Model, model.ID, model.initPricePurchase))
        model.PricePurchase = *remaining;
    ItemController* spot = _station->ItemBuyUpdate();
    spot->PLAYER_ON_ITEM() += {this, &StationReadyToPurchaseState::PlayerOnItem};
    spot->ON_PLAYER_UNLOCK_GEM() += {this, &StationReadyToPurchaseState::Unlock};
    _gameManager->AddItem(spot);
    _gameManager->LEVEL_CHANGED() += {this, &StationReadyToPurchaseState::OnLvlChanged};
    _prevPrice = model.initPricePurchase;
    PlaceCamera::ListUnlockPrice(model, _prevPrice);
    PlaceCamera::Show(_station->PlaceView(), model.PricePurchase);
    if (_station->ZoomsInForSale()) PlaceCamera::ZoomIn(true, -2.0f);
}

void StationReadyToPurchaseState::Dispose() {
    ItemController* spot = _station->ItemBuyUpdate();
    _gameManager->LEVEL_CHANGED() -= {this, &StationReadyToPurchaseState::OnLvlChanged};
    spot->PLAYER_ON_ITEM() -= {this, &StationReadyToPurchaseState::PlayerOnItem};
    spot->ON_PLAYER_UNLOCK_GEM() -= {this, &StationReadyToPurchaseState::Unlock};
    _gameManager->RemoveItem(spot);
}

void StationReadyToPurchaseState::OnLvlChanged(int level) {
    _station->UpdateWalls(false, level);
}

void StationReadyToPurchaseState::PlayerOnItem(ItemController* spot) {
    if (_purchased) return;
    auto& model = _station->Model;
    const int before = model.PricePurchase;
    const bool done =
        SteppedPayment::Step(*_gameManager, *spot, model.PricePurchase, _isPlaySFX, spot->GetPosition());
    if (model.PricePurchase == before) return;
    if (!done) PurchaseProgress::SaveRemaining(*_gameManager->Model, model.ID, model.PricePurchase);
    model.SetChanged();
    if (auto* v = _station->PlaceView(); v && v->HudView()) v->HudView()->OnModelChanged(model);
    if (done) Unlock(spot);
}

void StationReadyToPurchaseState::Unlock(ItemController*) {
    if (_purchased) return;
    _purchased = true;
    auto& model = _station->Model;
    model.PricePurchase = 0;
    auto& saved = *_gameManager->Model;
    saved.SavePlaceIsPurchased(model.ID);
    model.IsPurchased = saved.LoadPlaceIsPurchased(model.ID);
    PurchaseProgress::Clear(saved, model.ID);
    model.SetChanged();
    const Platform::Vector3 at = _gameManager->Player.Buffs()
                                     ? _gameManager->Player.Buffs()->GetPlayerPosition()
                                     : _station->GetPosition();
    _gameManager->FireAddGameProgress(at, model.PurchaseProgressReward, _station->UnlockAction(),
                                      _station->UnlockEntityText());
    if (auto* audio = Game::Audio::AudioManager::Instance()) audio->PlaySFX("sfx_moneyfinish");
    // The camera shows the bought place close up. Its HUD leaves the compass list whichever way
    // the tutorial stands: a bought place left there would be offered by the compass for ever.
    if (auto* v = _station->PlaceView()) PlaceCamera::Show(v->transform(), 0);
    PlaceCamera::ZoomIn(true, _station->UnlockZoomDelta());
    PlaceCamera::Leave(_station->PlaceView());
    PlaceCamera::UnlistUnlockPrice(model);
    Game::Log::Info("[" + _station->BreakText() + "] " + model.ID + " bought");
    StationController* station = _station;
    station->OnUnlocked();
    station->SwitchToPurchasedState();
}

}  // namespace Game::Level
