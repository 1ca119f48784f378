/*
 * Runs the reception's upgrade from the offer to the finished level. Progress changes decide
 * whether the spot is registered with the game manager, and each payment step at the spot saves
 * what is still owed. Once a step reports the price paid, or the gem unlock fires,
 * UpgradeReception only starts a countdown; OnTick raises and saves the level when it runs out.
 * Between those two moments _purchased shuts out further payments and changes to the offer.
 */
#include "game/level/places/reception/ReceptionIdleState.h"

#include "game/level/characters/PlayerController.h"
#include "game/level/places/entities/EntityUpdatableController.h"
#include "game/level/places/entities/PlaceCamera.h"
#include "game/level/places/entities/PlacePurchase.h"
#include "game/level/places/entities/PurchaseProgress.h"
#include "game/level/places/entities/SteppedPayment.h"
#include "game/level/places/reception/ReceptionController.h"
#include "game/progression/OnboardingQuestController.h"
#include "game/services/AdsManager.h"
#include "kit/audio/AudioManager.h"
#include "kit/core/Log.h"

namespace Game::Level {

void ReceptionIdleState::Initialize() {
    // The full price is kept, not PriceUpdate, which payments lower.
    _prevPrice = _reception->Model.initPriceUpdate;
    ItemController* spot = _reception->ItemBuyUpdate();
    spot->PLAYER_ON_ITEM() += {this, &ReceptionIdleState::PlayerOnItem};
    spot->ON_PLAYER_UNLOCK_GEM() += {this, &ReceptionIdleState::UpgradeReception};
    _gameManager->PROGRESS_CHANGED() += {this, &ReceptionIdleState::CheckIsUpdatable};
    _timer->TICK() += {this, &ReceptionIdleState::OnTick};
    CheckPanCamInit(_gameManager->Model->LoadProgress());
    CheckIsUpdatable(_gameManager->Model->LoadProgress());
}

// Needs no HUD, unlike the camera move in CheckIsUpdatable, so a view without one is shown at the
// start too.
void ReceptionIdleState::CheckPanCamInit(int progress) {
    const auto& model = _reception->Model;
    if (!EntityUpdatableController::IsUpdatable(model.IsMaxed, progress, model.TargetUpdateProgress)) return;
    PlaceCamera::Show(_reception->View(), model.PriceUpdate);
    PlaceCamera::AutoZoomOut();
}

// Undoes each subscription of Initialize, since the handlers point at this state, and withdraws
// the spot so that it is not left on offer without a state to serve it.
void ReceptionIdleState::Dispose() {
    ItemController* spot = _reception->ItemBuyUpdate();
    spot->PLAYER_ON_ITEM() -= {this, &ReceptionIdleState::PlayerOnItem};
    spot->ON_PLAYER_UNLOCK_GEM() -= {this, &ReceptionIdleState::UpgradeReception};
    _gameManager->PROGRESS_CHANGED() -= {this, &ReceptionIdleState::CheckIsUpdatable};
    _timer->TICK() -= {this, &ReceptionIdleState::OnTick};
    _gameManager->RemoveItem(spot);
}

void ReceptionIdleState::CheckIsUpdatable(int progress) {
    // A progress change during the countdown must not put back the spot that UpgradeReception has
    // just removed.
    if (_purchased) return;
    auto& model = _reception->Model;
    const bool upgradable =
        EntityUpdatableController::IsUpdatable(model.IsMaxed, progress, model.TargetUpdateProgress);
    auto* hud = _reception->View() ? _reception->View()->HudView() : nullptr;
    // The next level has just come within reach: the camera shows it.
    if (upgradable && hud && !hud->IsShown()) {
        PlaceCamera::Show(_reception->View(), model.PriceUpdate);
        PlaceCamera::AutoZoomOut();
    }
    if (hud) {
        // Comes after the IsShown test above: showing the HUD first would hide the fact that the
        // offer is new, and the camera would not move.
        hud->Show(upgradable);
        if (upgradable) {
            hud->ReadyToUpdate();
            hud->OnModelChanged(model);
        }
    }
    _shown = upgradable;
    if (upgradable)
        _gameManager->AddItem(_reception->ItemBuyUpdate());
    else
        _gameManager->RemoveItem(_reception->ItemBuyUpdate());
}

void ReceptionIdleState::PlayerOnItem(ItemController* spot) {
    auto& model = _reception->Model;
    // Set before the gem offer is shown, so the spot handed to the player carries what is still
    // owed.
    spot->RemainingPrice = model.PriceUpdate;
    if (auto* player = _gameManager->Player.get()) player->ShowUIUnlockGem(spot, _purchased);
    if (_purchased) return;
    if (!EntityUpdatableController::IsUpdatable(model.IsMaxed, _gameManager->Model->LoadProgress(),
                                                model.TargetUpdateProgress))
        return;
    const int before = model.PriceUpdate;
    const bool done =
        SteppedPayment::Step(*_gameManager, *spot, model.PriceUpdate, _isPlaySFX, spot->GetPosition());
    // A step that took nothing ends here, without a save or a change notice.
    if (model.PriceUpdate == before) return;
    PurchaseProgress::SaveRemaining(*_gameManager->Model, model.ID, model.PriceUpdate);
    model.SetChanged();
    if (auto* hud = _reception->View() ? _reception->View()->HudView() : nullptr) hud->OnModelChanged(model);
    if (!done) return;
    if (Game::Services::AdsManager::IsInstanceValid())
        Game::Services::AdsManager::Instance()->ShowInterBreakTime("Upgrade Reception", 0);
    UpgradeReception(spot);
}

// Reached from the last payment and from the gem unlock; whichever comes first wins, and the other
// returns at once. A gem unlock with 300 still owed sets the price to 0 here and saves that.
void ReceptionIdleState::UpgradeReception(ItemController*) {
    if (_purchased) return;
    _purchased = true;
    _reception->Model.PriceUpdate = 0;
    PurchaseProgress::SaveRemaining(*_gameManager->Model, _reception->Model.ID, 0);
    if (auto* player = _gameManager->Player.get()) player->Pause();
    _pendingTimer = kUpgradeDelay;
    _gameManager->RemoveItem(_reception->ItemBuyUpdate());
}

void ReceptionIdleState::OnTick() {
    // Negative means that no upgrade is waiting. From 0.275, ticks of 0.1 leave 0.175, 0.075 and
    // then -0.025, so the level rises on the third tick.
    if (_pendingTimer < 0) return;
    _pendingTimer -= static_cast<float>(_timer->DeltaTime());
    if (_pendingTimer > 0) return;
    // Reset before the work below, so one purchase raises the level once.
    _pendingTimer = -1;
    auto& model = _reception->Model;
    model.Lvl += 1;
    _gameManager->Model->SavePlaceLvl(model.ID, model.Lvl);
    model.UpdateModel();
    _isPlaySFX = false;
    // The saved remainder of 0 belongs to the level just bought and must not count towards the
    // next one.
    PurchaseProgress::Clear(*_gameManager->Model, model.ID);
    if (auto* audio = Game::Audio::AudioManager::Instance()) audio->PlaySFX("sfx_moneyfinish");
    if (auto* v = _reception->View()) {
        PlaceCamera::Show(v->transform(), 0);
        PlaceCamera::ZoomIn(true, -2.0f);
        PlaceCamera::Leave(v);
    }
    if (auto* hud = _reception->View() ? _reception->View()->HudView() : nullptr) hud->Show(false);
    CheckIsUpdatable(_gameManager->Model->LoadProgress());
    if (auto* audio = Game::Audio::AudioManager::Instance()) audio->PlaySFX("sfx_staff");
    // The new desk's sound came first: the closing steps without the register's sound.
    PlacePurchase::Finish(*_gameManager->Model, _prevPrice, PlacePurchase::Sink(model.Type),
                          {.sound = false});
    // Moves on only after Finish, which needs the price of the level just bought; UpdateModel may
    // already have replaced initPriceUpdate.
    _prevPrice = model.initPriceUpdate;
    _purchased = false;
    Game::Log::Info("[ReceptionIdleState] " + model.ID + " is now level " + std::to_string(model.Lvl));
    Game::Progression::OnboardingQuestController::Report(
        Game::Progression::OnBoardingQuestType::onboardingUnlockRecept);
    // The module hires the receptionists of the new level.
    model.SetChanged();
}

}  // namespace Game::Level
