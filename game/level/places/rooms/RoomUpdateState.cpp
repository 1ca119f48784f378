/*
 * Sells the next level of a room that is already bought. Progress changes decide through
 * CheckIsUpdatable whether the buy spot is out; PlayerOnItem takes payments until UpgradeSequence
 * marks the level as paid, OnTick then lets the camera settle and opens the decor choice, and
 * RaiseLevel raises and saves the level and starts the round again. The mark of a paid but
 * unfinished upgrade lives on the room, so it outlasts a change of state. Model changes come back
 * through the observer call and redraw the room.
 */
#include "game/level/places/rooms/RoomUpdateState.h"

#include "game/hud/UIGameViewManager.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/places/entities/PlaceCamera.h"
#include "game/level/places/entities/PlacePurchase.h"
#include "game/level/places/entities/PurchaseProgress.h"
#include "game/level/places/entities/SteppedPayment.h"
#include "game/level/places/rooms/UIRoomUpgradeView.h"
#include "game/progression/OnboardingQuestController.h"
#include "game/services/AdsManager.h"
#include "kit/audio/AudioManager.h"
#include "kit/core/Log.h"

namespace Game::Level {

void RoomUpdateState::Initialize() {
    auto& model = _room->Model;
    if (auto* v = _room->View(); v && v->HudView()) v->HudView()->ReadyToUpdate();
    _room->ShowMeshes(true);
    model.IsLocked = false;
    _room->UpdateWalls(true, WorldLvl());
    _visualIndex = _room->Room()->VisualIndex;
    model.AddObserver(this);
    _prevPrice = model.initPriceUpdate;
    ItemController* spot = _room->ItemBuyUpdate();
    spot->PLAYER_ON_ITEM() += {this, &RoomUpdateState::PlayerOnItem};
    spot->ON_PLAYER_UNLOCK_GEM() += {this, &RoomUpdateState::UpgradeSequence};
    _gameManager->PROGRESS_CHANGED() += {this, &RoomUpdateState::CheckIsUpdatable};
    _gameManager->LEVEL_CHANGED() += {this, &RoomUpdateState::OnLevelChanged};
    _timer->TICK() += {this, &RoomUpdateState::OnTick};
    CheckIsUpdatable(Progress());
    // A payment finished before the last quit: its decor choice comes back at once.
    if (_room->IsUpgradePending()) {
        // The CheckIsUpdatable call above may have shown the HUD and put the spot out; both are
        // taken back here because this level is already paid. A timer of 0 still counts as
        // running, so the next tick moves the camera and opens the choice together.
        _purchased = true;
        _pendingTimer = 0;
        _room->ShowHud(false);
        _gameManager->RemoveItem(spot);
    }
}

void RoomUpdateState::OnLevelChanged(int) {
    _room->UpdateWalls(true, WorldLvl());
}

// Called at the start, on every progress change and after a level rise. While a paid upgrade
// waits, _purchased stops it, otherwise the hidden HUD and spot would return and take payments for
// a level already paid.
void RoomUpdateState::CheckIsUpdatable(int progress) {
    if (_purchased) return;
    auto& model = _room->Model;
    _upgradable = EntityUpdatableController::IsUpdatable(model.IsMaxed, progress, model.TargetUpdateProgress);
    auto* hud = _room->View() ? _room->View()->HudView() : nullptr;
    // Read before ShowHud changes it. Only the step from hidden to shown lists the price and moves
    // the camera, so further progress with the HUD already out doesn't pull the camera back again.
    const bool wasShown = hud && hud->IsShown();
    _room->ShowHud(_upgradable);
    if (hud && _upgradable) hud->OnModelChanged(model);
    // The next level has just come within reach: the camera shows it and the shop lists its price.
    if (_upgradable && hud && !wasShown) {
        _prevPrice = model.initPriceUpdate;
        PlaceCamera::ListUnlockPrice(model, _prevPrice);
        PlaceCamera::Show(_room->View(), model.PriceUpdate, false, _gameView);
    }
    // Runs at each check and not just when the answer flips, so AddItem and RemoveItem have to
    // cope with a spot that is already in or already out.
    if (_upgradable)
        _gameManager->AddItem(_room->ItemBuyUpdate());
    else
        _gameManager->RemoveItem(_room->ItemBuyUpdate());
}

void RoomUpdateState::PlayerOnItem(ItemController* spot) {
    auto& model = _room->Model;
    spot->RemainingPrice = model.PriceUpdate;
    if (auto* player = _gameManager->Player.get()) player->ShowUIUnlockGem(spot, _purchased);
    if (_purchased) return;
    // Tested against the progress of this moment instead of the stored _upgradable, so no payment
    // is taken for a level that is out of reach.
    if (!EntityUpdatableController::IsUpdatable(model.IsMaxed, Progress(), model.TargetUpdateProgress))
        return;
    const int before = model.PriceUpdate;
    const bool done =
        SteppedPayment::Step(*_gameManager, *spot, model.PriceUpdate, _isPlaySFX, spot->GetPosition());
    if (model.PriceUpdate == before) return;
    // The remainder is saved even when it is 0, unlike at the first purchase: here a saved 0
    // stands for a paid level whose decor is not chosen yet.
    PurchaseProgress::SaveRemaining(*_gameManager->Model, model.ID, model.PriceUpdate);
    model.SetChanged();
    if (auto* v = _room->View(); v && v->HudView()) v->HudView()->OnModelChanged(model);
    if (!done) return;
    if (auto* ads = Game::Services::AdsManager::Instance()) ads->ShowInterBreakTime("Upgrade Room", 0);
    UpgradeSequence(spot);
}

// Reached from the last step or from the gem event, which skips the steps; hence the price is
// zeroed and saved again here. The level doesn't rise yet: this method starts the countdown and
// OnTick carries on.
void RoomUpdateState::UpgradeSequence(ItemController*) {
    if (_purchased) return;
    _purchased = true;
    _room->Model.PriceUpdate = 0;
    // Paid in full: saved as 0 until the decor choice ends, so a quit in between keeps the payment.
    PurchaseProgress::SaveRemaining(*_gameManager->Model, _room->Model.ID, 0);
    _room->SetUpgradePending(true);
    if (auto* player = _gameManager->Player.get()) player->Pause();
    _pendingTimer = kUpgradeFocusDelay;
    _room->ShowHud(false);
    _gameManager->RemoveItem(_room->ItemBuyUpdate());
}

void RoomUpdateState::OnTick() {
    // A negative timer means that nothing is pending. After a payment it starts at 0.875: the
    // camera moves once it has fallen to 0.6, that is 0.275 seconds in, and the choice opens when
    // it reaches 0.
    if (_pendingTimer < 0) return;
    _pendingTimer -= static_cast<float>(_timer->DeltaTime());
    // The camera settles on the room a moment after the last payment, before the decor choice.
    if (_pendingTimer <= kUpgradeFocusDelay - kUpgradeCameraDelay && !_cameraOnRoom) {
        _cameraOnRoom = true;
        if (auto* v = _room->View()) PlaceCamera::ForceTo(v->transform(), false, _gameView);
    }
    if (_pendingTimer > 0) return;
    // Back to idle before the choice opens, so later ticks don't open it a second time.
    _pendingTimer = -1;
    _cameraOnRoom = false;
    _isPlaySFX = false;
    PlacePurchase::Finish(*_gameManager->Model, _prevPrice,
                          PlacePurchase::Sink(_room->Model.Type, Orl::OrlAnalyticsUtil::ActionType::Upgrade));
    OpenDecorChoice();
}

void RoomUpdateState::OpenDecorChoice() {
    using Game::UI::UIGameViewManager;
    auto* views = UIGameViewManager::IsInstanceValid() ? UIGameViewManager::Instance() : nullptr;
    auto* view = views ? views->GetOrCreateFullView<UIRoomUpgradeView>("RoomUpgrade") : nullptr;
    if (!view) {
        // Headless tools run without the game screen: the room keeps its look and the upgrade ends here.
        Game::Log::Info("[RoomUpdateState] no RoomUpgrade view for " + _room->Model.ID +
                        " (current look kept)");
        CompleteUpgrade();
        return;
    }
    // A state change of the room (a guest arriving) while the choice is open keeps that choice.
    if (view->Room() == _room && views->IsViewVisible(Game::UI::UIViewName::RoomUpgrade)) return;
    auto param = std::make_shared<UIRoomUpgradeView::Param>();
    param->Room = _room;
    RoomController* room = _room;
    // The callback holds the room and not this state, since a guest may have changed the state by
    // the time the player chooses. Whichever bought state is current then raises the level; for a
    // state of another kind nothing happens.
    param->OnChooseOptionCallback = [room] {
        if (auto* state = dynamic_cast<RoomUpdateState*>(room->CurrentState())) state->RaiseLevel();
    };
    views->ShowView(Game::UI::UIViewName::RoomUpgrade, std::any(Dask::UI::UIPopupParamPtr(param)));
}

void RoomUpdateState::CompleteUpgrade() {
    auto& model = _room->Model;
    // Reward and text are read before RaiseLevel changes the model, so the text carries the old
    // level: room 2 in area 1 going from level 0 to 1 reports "room_2_area_1_lvl_0".
    _gameManager->FireAddGameProgress(_room->GetPosition(), model.UpdateProgressReward,
                                      ProgressActionType::RoomUpgrade,
                                      "room_" + std::to_string(_room->Number) + "_area_" +
                                          std::to_string(model.Area) + "_lvl_" + std::to_string(model.Lvl));
    RaiseLevel();
}

void RoomUpdateState::RaiseLevel() {
    // The pending mark lets one paid upgrade raise the level once; a repeated callback finds it
    // cleared and does nothing.
    if (!_room->IsUpgradePending()) return;
    auto& model = _room->Model;
    auto& gameModel = *_gameManager->Model;
    model.Lvl += 1;
    gameModel.SavePlaceLvl(model.ID, model.Lvl);
    // Needs the new Lvl, and the start price is read after it so that it belongs to the next
    // upgrade. The saved payment is cleared only once the new level has been stored.
    model.UpdateModel();
    _prevPrice = model.initPriceUpdate;
    PurchaseProgress::Clear(gameModel, model.ID);
    _room->SetUpgradePending(false);
    PlaceCamera::UnlistUnlockPrice(model);
    PlaceCamera::Leave(_room->View(), _gameView);
    // This and the next line prepare CheckIsUpdatable, which returns while _purchased is set and
    // announces a level only if the HUD was hidden. If the next level is already within reach, its
    // price is listed straight away, so the old listing has to be gone by then.
    _room->ShowHud(false);
    _purchased = false;
    _room->UpdateWalls(true, WorldLvl());
    CheckIsUpdatable(Progress());
    // The state redraws the room at its new level as the model's observer.
    model.SetChanged();
    if (model.Lvl == 1)
        Game::Progression::OnboardingQuestController::Report(
            Game::Progression::OnBoardingQuestType::onboardingUpgradeRooms);
    if (model.Lvl == 2)
        Game::Progression::OnboardingQuestController::Report(
            Game::Progression::OnBoardingQuestType::onboardingUpgradeRooms2);
}

// Paid steps also call SetChanged, so the redraw runs during payments as well as after a level
// rise. Overrides of UpdateRoomVisual must therefore bear being called repeatedly with the same
// look.
void RoomUpdateState::OnObjectChanged(::Core::IObservable*) {
    if (!_room->Room()) return;
    _visualIndex = _room->Room()->VisualIndex;
    UpdateRoomVisual(_visualIndex);
}

void RoomUpdateState::UpdateRoomVisual(int visualIndex) {
    _room->SetInsideVisual(visualIndex, _room->Model.Lvl);
}

// Leaves the room's pending mark alone on purpose: the next bought state finds it in its
// Initialize and brings the decor choice back.
void RoomUpdateState::Dispose() {
    _room->Model.RemoveObserver(this);
    ItemController* spot = _room->ItemBuyUpdate();
    spot->PLAYER_ON_ITEM() -= {this, &RoomUpdateState::PlayerOnItem};
    spot->ON_PLAYER_UNLOCK_GEM() -= {this, &RoomUpdateState::UpgradeSequence};
    _gameManager->PROGRESS_CHANGED() -= {this, &RoomUpdateState::CheckIsUpdatable};
    _gameManager->LEVEL_CHANGED() -= {this, &RoomUpdateState::OnLevelChanged};
    _timer->TICK() -= {this, &RoomUpdateState::OnTick};
    _gameManager->RemoveItem(spot);
}

}  // namespace Game::Level
