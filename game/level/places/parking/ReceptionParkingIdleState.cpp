/*
 * Runs the desk's upgrade offer from event handlers. Progress changes and garage purchases lead to
 * CheckIsUpdatable, which shows or hides the offer and adds or removes the buy spot. Payments on
 * that spot, or a gem unlock, end in UpgradeReception, which locks the offer and starts a short
 * countdown. OnTick finishes it: the level rises, the lock opens and the next offer is checked.
 */
#include "game/level/places/parking/ReceptionParkingIdleState.h"

#include "game/level/characters/PlayerController.h"
#include "game/level/places/entities/EntityUpdatableController.h"
#include "game/level/places/entities/PlaceCamera.h"
#include "game/level/places/entities/PlacePurchase.h"
#include "game/level/places/entities/PurchaseProgress.h"
#include "game/level/places/entities/SteppedPayment.h"
#include "game/services/AdsManager.h"
#include "kit/audio/AudioManager.h"
#include "kit/core/Log.h"

namespace Game::Level {

void ReceptionParkingIdleState::Initialize() {
    // Looked up once. If no garage is registered yet, this stays null and Upgradable answers false
    // for as long as the state lives.
    _parkingCtr = _gameManager->Garas.empty() ? nullptr : _gameManager->Garas.front();
    // Holds the full price of the level on offer, because the model has moved on to the next level
    // by the time OnTick logs the spend.
    _prevPrice = _reception->Model.initPriceUpdate;
    ItemController* spot = _reception->ItemBuyUpdate();
    spot->PLAYER_ON_ITEM() += {this, &ReceptionParkingIdleState::PlayerOnItem};
    spot->ON_PLAYER_UNLOCK_GEM() += {this, &ReceptionParkingIdleState::UpgradeReception};
    _gameManager->PROGRESS_CHANGED() += {this, &ReceptionParkingIdleState::CheckIsUpdatable};
    _gameManager->PARKINGH_PURCHASED() += {this, &ReceptionParkingIdleState::OnParkingPurchased};
    _timer->TICK() += {this, &ReceptionParkingIdleState::OnTick};
    // An upgrade within reach at the start is shown by the camera.
    if (Upgradable(_gameManager->Model->LoadProgress())) {
        PlaceCamera::Show(_reception->View(), _reception->Model.PriceUpdate);
        PlaceCamera::AutoZoomOut();
    }
    CheckIsUpdatable(_gameManager->Model->LoadProgress());
}

// Undoes each subscription made in Initialize with the same object and method pair; one left
// behind would call into a state that is gone. The spot is withdrawn too, as it may still be on
// offer.
void ReceptionParkingIdleState::Dispose() {
    ItemController* spot = _reception->ItemBuyUpdate();
    spot->PLAYER_ON_ITEM() -= {this, &ReceptionParkingIdleState::PlayerOnItem};
    spot->ON_PLAYER_UNLOCK_GEM() -= {this, &ReceptionParkingIdleState::UpgradeReception};
    _gameManager->PROGRESS_CHANGED() -= {this, &ReceptionParkingIdleState::CheckIsUpdatable};
    _gameManager->PARKINGH_PURCHASED() -= {this, &ReceptionParkingIdleState::OnParkingPurchased};
    _timer->TICK() -= {this, &ReceptionParkingIdleState::OnTick};
    _gameManager->RemoveItem(spot);
}

bool ReceptionParkingIdleState::Upgradable(int progress) const {
    // Nothing of the car park shows before its first garage is bought.
    if (!_parkingCtr || !_parkingCtr->IsAvailable()) return false;
    auto& model = _reception->Model;
    return EntityUpdatableController::IsUpdatable(model.IsMaxed, progress, model.TargetUpdateProgress);
}

void ReceptionParkingIdleState::CheckIsUpdatable(int progress) {
    // Between the last payment and the new level, a progress event must not bring the offer back.
    if (_purchased) return;
    const bool upgradable = Upgradable(progress);
    auto* view = _reception->View();
    // The next level has just come within reach: the camera shows it.
    if (auto* hud = view ? view->HudView() : nullptr; hud && upgradable && !hud->IsShown()) {
        PlaceCamera::Show(view, _reception->Model.PriceUpdate);
        PlaceCamera::AutoZoomOut();
    }
    // Has to follow the camera step above, which reads IsShown to catch the change from hidden to
    // shown; with the two swapped, the camera would not move.
    if (auto* hud = view ? view->HudView() : nullptr) {
        hud->Show(upgradable);
        if (upgradable) {
            hud->ReadyToUpdate();
            hud->OnModelChanged(_reception->Model);
        }
    }
    if (auto* spotView = view ? view->ItemBuyUpdateView() : nullptr;
        spotView && spotView->gameObject()->activeSelf() != upgradable)
        spotView->gameObject()->SetActive(upgradable);
    _shown = upgradable;
    if (upgradable)
        _gameManager->AddItem(_reception->ItemBuyUpdate());
    else
        _gameManager->RemoveItem(_reception->ItemBuyUpdate());
}

void ReceptionParkingIdleState::PlayerOnItem(ItemController* spot) {
    // Checked again on contact, since the spot's event can arrive while an upgrade is already
    // pending.
    if (_purchased || !Upgradable(_gameManager->Model->LoadProgress())) return;
    auto& model = _reception->Model;
    const int before = model.PriceUpdate;
    const bool done =
        SteppedPayment::Step(*_gameManager, *spot, model.PriceUpdate, _isPlaySFX, spot->GetPosition());
    // A step that took no money leaves nothing to save or redraw.
    if (model.PriceUpdate == before) return;
    // Saved after each paying step, so MakeModel can restore the remainder when the desk is next
    // built.
    PurchaseProgress::SaveRemaining(*_gameManager->Model, model.ID, model.PriceUpdate);
    model.SetChanged();
    if (auto* hud = _reception->View() ? _reception->View()->HudView() : nullptr) hud->OnModelChanged(model);
    if (!done) return;
    if (auto* ads = Game::Services::AdsManager::Instance()) ads->ShowInterBreakTime("Upgrade Parking", 0);
    UpgradeReception(spot);
}

// Reached from a finished payment or straight from a gem unlock. The second path may leave part of
// the price unpaid, so the price is set to zero and saved here for both. A repeated call, or one
// at the top level, does nothing.
void ReceptionParkingIdleState::UpgradeReception(ItemController*) {
    if (_purchased || _reception->Model.IsMaxed) return;
    _purchased = true;
    _reception->Model.PriceUpdate = 0;
    PurchaseProgress::SaveRemaining(*_gameManager->Model, _reception->Model.ID, 0);
    if (auto* player = _gameManager->Player.get()) player->Pause();
    _pendingTimer = kUpgradeDelay;
    _gameManager->RemoveItem(_reception->ItemBuyUpdate());
}

void ReceptionParkingIdleState::OnTick() {
    // A negative timer means no upgrade is pending.
    if (_pendingTimer < 0) return;
    _pendingTimer -= static_cast<float>(_timer->DeltaTime());
    // At 0.1 s a frame the 0.275 s delay runs 0.175, 0.075, -0.025, so the level rises on the
    // third tick.
    if (_pendingTimer > 0) return;
    _pendingTimer = -1;
    auto& model = _reception->Model;
    model.Lvl += 1;
    _gameManager->Model->SavePlaceLvl(model.ID, model.Lvl);
    model.UpdateModel();
    _isPlaySFX = false;
    // The saved remainder belongs to the level just bought and must not carry over to the next
    // one.
    PurchaseProgress::Clear(*_gameManager->Model, model.ID);
    if (auto* audio = Game::Audio::AudioManager::Instance()) audio->PlaySFX("sfx_moneyfinish");
    if (auto* v = _reception->View()) {
        PlaceCamera::Show(v->transform(), 0);
        PlaceCamera::ZoomIn(true, -2.0f);
        PlaceCamera::Leave(v);
    }
    // Hidden first so that CheckIsUpdatable below sees a fresh change and shows the camera again
    // if the next level is already within reach.
    if (auto* hud = _reception->View() ? _reception->View()->HudView() : nullptr) hud->Show(false);
    // The lock must open before the check, which otherwise returns at once.
    _purchased = false;
    CheckIsUpdatable(_gameManager->Model->LoadProgress());
    if (auto* audio = Game::Audio::AudioManager::Instance()) audio->PlaySFX("sfx_staff");
    // The spend logged is the whole price of the level just bought; then the next level's price.
    // Its cash-register sound came with the level, before the camera steps.
    PlacePurchase::Finish(*_gameManager->Model, _prevPrice, PlacePurchase::Sink(model.Type),
                          {.sound = false, .chemicals = false});
    _prevPrice = model.initPriceUpdate;
    Game::Log::Info("[ReceptionParkingIdleState] " + model.ID + " is now level " + std::to_string(model.Lvl));
    // The module hires the receptionists of the new level.
    model.SetChanged();
}

}  // namespace Game::Level
