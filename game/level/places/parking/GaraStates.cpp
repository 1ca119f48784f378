/*
 * Carries a garage from its first check to a bought building that is upgraded again and again. The
 * initialise state picks the entry point from the save and hands over at once; the hidden and
 * ready states wait for events and replace themselves through the controller's SwitchToState. Each
 * waiting state subscribes in Initialize and must undo the same subscriptions in Dispose, since
 * all of them share one payment spot and one game manager. Payments lower the price held in the
 * room model and store what is left, so model, save and HUD move together.
 */
#include "game/level/places/parking/GaraStates.h"

#include <string>

#include "game/level/characters/CameraController.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/places/entities/PlaceCamera.h"
#include "game/level/places/entities/PlacePurchase.h"
#include "game/level/places/entities/PurchaseProgress.h"
#include "game/level/places/entities/SteppedPayment.h"
#include "game/progression/PrestigeManager.h"
#include "game/services/AdsManager.h"
#include "kit/audio/AudioManager.h"
#include "kit/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::Level {

namespace {
EntityHudView* Hud(GaraController* gara) {
    auto* v = gara->View();
    return v ? v->HudView() : nullptr;
}
void PlaySfx(const char* name) {
    if (auto* audio = Game::Audio::AudioManager::Instance()) audio->PlaySFX(name);
}
}  // namespace

void GaraState::UpdateHiddenWalls(int lvl) {
    auto* v = _room->View();
    if (!v) return;
    // The walls are first hidden in every case, then set again for the level if the area is
    // bought, so nothing from an earlier level stays up.
    v->HideWallsHiddenState();
    if (AreaBought()) v->UpdateWallsHiddenState(lvl);
}

// ---- initialise ----

void GaraInitializeState::Initialize() {
    auto& model = _room->Model;
    // A bought garage whose area is not unlocked doesn't become available here; it is tested by
    // the branches below like an unbought one.
    if (model.IsPurchased && AreaBought()) {
        _room->SwitchToState(std::make_unique<GaraAvailableState>());
        if (EntityUpdatableController::IsUpdatable(model.IsMaxed, Progress(), model.TargetUpdateProgress)) {
            PlaceCamera::Show(_room->View(), model.PriceUpdate);
            PlaceCamera::AutoZoomOut();
        }
    } else if (EntityUpdatableController::IsPurchasable(AreaBought(), Progress(),
                                                        model.TargetPurchaseValue)) {
        _room->SwitchToState(std::make_unique<GaraReadyToPurchaseState>());
        PlaceCamera::Show(_room->View(), model.PricePurchase);
        PlaceCamera::AutoZoomOut();
    } else {
        _room->SwitchToState(std::make_unique<GaraHiddenState>());
    }
}

// ---- hidden ----

int GaraHiddenState::RequiredLevel() const {
    const auto* prestige = Game::Progression::PrestigeManager::Instance();
    const int area = _room->Model.Area;
    // Without a prestige manager the area's number itself serves as the level.
    return prestige ? prestige->GetRequiredPrestigeLevelByLevel(_gameManager->Model->Hotel, area) : area;
}

void GaraHiddenState::Initialize() {
    auto& model = _room->Model;
    // Found before UpdateHiddenWalls runs, because this state's AreaBought reads _area and answers
    // false while it is null.
    _area = _gameManager->FindArea(model.Area);
    model.IsLocked = true;
    model.SetChanged();
    if (auto* hud = Hud(_room)) {
        hud->SetRequiredLevel(RequiredLevel());
        hud->OnModelChanged(model);
        hud->Locked();
    }
    _room->ShowHud(true);
    _room->ShowMeshes(false);
    UpdateHiddenWalls(WorldLvl());
    // The spot is active although nothing can be bought yet: standing on it tells the player which
    // level is needed.
    _gameManager->AddItem(_room->ItemBuyUpdate());
    _gameManager->PROGRESS_CHANGED() += {this, &GaraHiddenState::OnProgressChanged};
    _gameManager->AREA_PURCHASED() += {this, &GaraHiddenState::OnAreaPurchased};
    _gameManager->LEVEL_CHANGED() += {this, &GaraHiddenState::OnLevelChanged};
    _room->ItemBuyUpdate()->PLAYER_ON_ITEM() += {this, &GaraHiddenState::PlayerOnItem};
}

void GaraHiddenState::OnProgressChanged(int progress) {
    if (!EntityUpdatableController::IsPurchasable(AreaBought(), progress, _room->Model.TargetPurchaseValue))
        return;
    _room->SwitchToState(std::make_unique<GaraReadyToPurchaseState>());
    PlaceCamera::Show(_room->View(), _room->Model.PricePurchase);
    PlaceCamera::AutoZoomOut();
}

void GaraHiddenState::OnAreaPurchased(AreaController* area) {
    // The event comes for every area, so other areas are passed over.
    if (!area || area->Number != _room->Model.Area) return;
    // Stored before the progress check, which asks AreaBought and so reads this pointer. Progress
    // may have reached the target long ago, so it is tested now and not at its next change.
    _area = area;
    OnProgressChanged(Progress());
    if (_room->CurrentState() == this) UpdateHiddenWalls(WorldLvl());
}

void GaraHiddenState::OnLevelChanged(int lvl) {
    UpdateHiddenWalls(lvl);
}

void GaraHiddenState::PlayerOnItem(ItemController* spot) {
    _gameManager->FireNotificationNeedLvl(spot->GetPosition(), RequiredLevel());
    // Nothing is paid in this state; the player is only stopped.
    if (auto* player = _gameManager->Player.get()) player->Pause();
}

void GaraHiddenState::Dispose() {
    _gameManager->RemoveItem(_room->ItemBuyUpdate());
    _gameManager->PROGRESS_CHANGED() -= {this, &GaraHiddenState::OnProgressChanged};
    _gameManager->AREA_PURCHASED() -= {this, &GaraHiddenState::OnAreaPurchased};
    _gameManager->LEVEL_CHANGED() -= {this, &GaraHiddenState::OnLevelChanged};
    _room->ItemBuyUpdate()->PLAYER_ON_ITEM() -= {this, &GaraHiddenState::PlayerOnItem};
}

// ---- ready to buy ----

void GaraReadyToPurchaseState::Initialize() {
    auto& model = _room->Model;
    if (auto* hud = Hud(_room)) {
        hud->ReadyToPuchase();
        hud->OnModelChanged(model);
    }
    _room->ShowHud(true);
    _room->ShowMeshes(false);
    model.IsLocked = false;
    model.SetChanged();
    UpdateHiddenWalls(WorldLvl());
    ItemController* spot = _room->ItemBuyUpdate();
    spot->PLAYER_ON_ITEM() += {this, &GaraReadyToPurchaseState::PlayerOnItem};
    spot->ON_PLAYER_UNLOCK_GEM() += {this, &GaraReadyToPurchaseState::UnlockGarage};
    _gameManager->AddItem(spot);
    // The full price, not what is left of it: with 200 of 500 still to pay this keeps 500, which
    // UnlockGarage reports when the purchase ends, whether by cash or gems.
    _prevPrice = model.initPricePurchase;
    _gameManager->LEVEL_CHANGED() += {this, &GaraReadyToPurchaseState::OnLevelChanged};
}

void GaraReadyToPurchaseState::OnLevelChanged(int lvl) {
    UpdateHiddenWalls(lvl);
}

void GaraReadyToPurchaseState::PlayerOnItem(ItemController* spot) {
    if (_purchased) return;
    auto& model = _room->Model;
    // The spot carries the current price before it is passed to the gem offer. The offer comes
    // ahead of the wallet check, so a player without cash gets it too.
    spot->RemainingPrice = model.PricePurchase;
    if (auto* player = _gameManager->Player.get()) player->ShowUIUnlockGem(spot, _purchased);
    int32_t& wallet = _gameManager->Model->MoorvaleCash();
    if (model.PricePurchase <= 0 || wallet <= 0) return;
    // A garage pays silently; the bills fly only on the big steps, the first one included.
    const int amount = spot->GetAmount(wallet, model.PricePurchase);
    // Both the price left and the wallet must be over 3.75 times the step. With a step of 100, a
    // price of 1000 and a wallet of 500 give 10 and 5, so bills fly; a wallet of 300 gives 3, so
    // they don't.
    const bool bigStep = static_cast<double>(model.PricePurchase) / amount > 3.75 &&
                         static_cast<double>(wallet) / amount > 3.75;
    if (bigStep) {
        Platform::Vector3 at = spot->GetPosition();
        if (auto* hud = Hud(_room)) at = hud->transform()->position();
        _gameManager->FireFlyToRemoveCash(at);
    }
    // wallet is a reference into the game model, so this changes the balance that Save writes two
    // lines on.
    wallet = Game::Domain::GameModel::SaturatingAdd(wallet, -static_cast<int64_t>(amount));
    _gameManager->Model->SetChanged();
    _gameManager->Model->Save();
    model.PricePurchase -= amount;
    spot->RemainingPrice = model.PricePurchase;
    const bool done = model.PricePurchase <= 0;
    // Kept after every step, so a payment cut short by quitting resumes where it stopped.
    if (!done) PurchaseProgress::SaveRemaining(*_gameManager->Model, model.ID, model.PricePurchase);
    model.SetChanged();
    if (auto* hud = Hud(_room)) hud->OnModelChanged(model);
    if (!done) return;
    if (auto* ads = Game::Services::AdsManager::Instance()) ads->ShowInterBreakTime("Mua Garage", 0);
    UnlockGarage(spot);
}

void GaraReadyToPurchaseState::UnlockGarage(ItemController*) {
    // Two ways lead here, the last cash step and the gem event; the flag lets only the first one
    // through, so reward and purchase are counted once.
    if (_purchased) return;
    _purchased = true;
    auto& model = _room->Model;
    auto& gameModel = *_gameManager->Model;
    model.PricePurchase = 0;
    gameModel.SavePlaceIsPurchased(model.ID);
    model.IsPurchased = gameModel.LoadPlaceIsPurchased(model.ID);
    // A remainder left from a part payment has to go: if 200 were still stored when the garage is
    // bought with gems, the next start would take it for the price of the upgrade.
    PurchaseProgress::Clear(gameModel, model.ID);
    model.SetChanged();
    // The progress reward starts from the player, or from the garage when there is no buffs object
    // to ask.
    const Platform::Vector3 at = _gameManager->Player.Buffs()
                                     ? _gameManager->Player.Buffs()->GetPlayerPosition()
                                     : _room->GetPosition();
    _gameManager->FireAddGameProgress(
        at, model.PurchaseProgressReward, ProgressActionType::GarageUnlock,
        "garage_" + std::to_string(_room->Number) + "_area_" + std::to_string(model.Area));
    PlaceCamera::Leave(_room->View());
    if (auto* v = _room->View()) PlaceCamera::Show(v->transform(), 0);
    PlacePurchase::Finish(gameModel, _prevPrice, PlacePurchase::Sink(model.Type));
    if (auto* v = _room->View()) {
        v->PlayRoomSparkle();
        if (auto* meshes = v->MeshesHolder()) {
            auto* t = meshes->transform();
            // The target is the meshes' own position, so they hop once and land where they stood.
            auto jump = Platform::Tweening::DOLocalJump(t, t->localPosition(), 1.0f, 1, _timerJump);
            // The camera is let go once the garage has landed.
            jump->OnComplete([] { CameraController::pausePan = false; });
            // Tracked on the garage and not on this state, which is replaced a few lines below
            // while the jump is still running.
            _room->Delays.Track(jump);
        }
    }
    Game::Log::Info("[GaraReadyToPurchaseState] " + model.ID + " bought");
    _room->SwitchToState(std::make_unique<GaraAvailableState>());
    if (auto* player = _gameManager->Player.get()) player->Pause();
}

void GaraReadyToPurchaseState::Dispose() {
    ItemController* spot = _room->ItemBuyUpdate();
    _gameManager->LEVEL_CHANGED() -= {this, &GaraReadyToPurchaseState::OnLevelChanged};
    spot->PLAYER_ON_ITEM() -= {this, &GaraReadyToPurchaseState::PlayerOnItem};
    spot->ON_PLAYER_UNLOCK_GEM() -= {this, &GaraReadyToPurchaseState::UnlockGarage};
    _gameManager->RemoveItem(spot);
}

// ---- bought ----

void GaraUpdateState::Initialize() {
    auto& model = _room->Model;
    model.IsLocked = false;
    if (auto* v = _room->View()) v->HideWallsHiddenState();
    if (auto* hud = Hud(_room)) hud->ReadyToUpdate();
    _room->ShowMeshes(true);
    ItemController* spot = _room->ItemBuyUpdate();
    spot->PLAYER_ON_ITEM() += {this, &GaraUpdateState::PlayerOnItem};
    spot->ON_PLAYER_UNLOCK_GEM() += {this, &GaraUpdateState::UpgradeGarage};
    _gameManager->PROGRESS_CHANGED() += {this, &GaraUpdateState::CheckIsUpdatable};
    _timer->TICK() += {this, &GaraUpdateState::OnTick};
    // Run once by hand, since the progress event only reports later changes and the spot must be
    // right from the start.
    CheckIsUpdatable(Progress());
}

void GaraUpdateState::CheckIsUpdatable(int progress) {
    // During the upgrade delay _purchased is set, so a change in progress can't bring the HUD and
    // the spot back before the new level is in place.
    if (_purchased) return;
    auto& model = _room->Model;
    // Read before ShowHud changes it. The camera moves only on the step from hidden to shown, so
    // further progress while the upgrade is on offer doesn't pull it back each time.
    const bool wasShown = Hud(_room) ? Hud(_room)->IsShown() : _shown;
    _shown = EntityUpdatableController::IsUpdatable(model.IsMaxed, progress, model.TargetUpdateProgress);
    _room->ShowHud(_shown);
    // The next level has just come within reach: the camera shows it.
    if (_shown && !wasShown) {
        PlaceCamera::Show(_room->View(), model.PriceUpdate);
        PlaceCamera::AutoZoomOut();
    }
    if (auto* hud = Hud(_room); hud && _shown) {
        hud->ReadyToUpdate();
        hud->OnModelChanged(model);
    }
    // The spot follows the HUD: it takes payments only while the upgrade is shown.
    if (_shown)
        _gameManager->AddItem(_room->ItemBuyUpdate());
    else
        _gameManager->RemoveItem(_room->ItemBuyUpdate());
}

void GaraUpdateState::PlayerOnItem(ItemController* spot) {
    if (_purchased) return;
    auto& model = _room->Model;
    // Progress is tested again at the moment of paying, whatever the last CheckIsUpdatable
    // decided.
    if (!EntityUpdatableController::IsUpdatable(model.IsMaxed, Progress(), model.TargetUpdateProgress))
        return;
    const int before = model.PriceUpdate;
    const bool done =
        SteppedPayment::Step(*_gameManager, *spot, model.PriceUpdate, _isPlaySFX, spot->GetPosition());
    // The step lowers PriceUpdate in place; an unchanged price means nothing was paid, so there is
    // nothing to save or redraw.
    if (model.PriceUpdate == before) return;
    PurchaseProgress::SaveRemaining(*_gameManager->Model, model.ID, model.PriceUpdate);
    model.SetChanged();
    if (auto* hud = Hud(_room)) hud->OnModelChanged(model);
    if (done) UpgradeGarage(spot);
}

void GaraUpdateState::UpgradeGarage(ItemController*) {
    if (_purchased || _room->Model.IsMaxed) return;
    // Blocks further payments and a second upgrade until OnTick has raised the level.
    _purchased = true;
    _room->Model.PriceUpdate = 0;
    // Zero stays stored through the delay, in place of the last part payment; OnTick clears it
    // after saving the new level.
    PurchaseProgress::SaveRemaining(*_gameManager->Model, _room->Model.ID, 0);
    if (auto* player = _gameManager->Player.get()) player->Pause();
    _room->ShowHud(false);
    _gameManager->RemoveItem(_room->ItemBuyUpdate());
    _pendingTimer = kUpgradeDelay;
}

void GaraUpdateState::OnTick() {
    // A negative timer means no upgrade is waiting. With 0.1 s ticks, 0.275 goes to 0.175, 0.075
    // and -0.025, so the third tick raises the level.
    if (_pendingTimer < 0) return;
    _pendingTimer -= static_cast<float>(_timer->DeltaTime());
    if (_pendingTimer > 0) return;
    // Back to the idle value at once, so one payment raises one level.
    _pendingTimer = -1;
    auto& model = _room->Model;
    auto& gameModel = *_gameManager->Model;
    model.Lvl += 1;
    gameModel.SavePlaceLvl(model.ID, model.Lvl);
    // The model is refreshed after Lvl has changed and before CheckIsUpdatable reads its target
    // and IsMaxed below.
    model.UpdateModel();
    PurchaseProgress::Clear(gameModel, model.ID);
    _isPlaySFX = false;
    // Must be cleared before CheckIsUpdatable, which returns early while it is set and would leave
    // the next upgrade hidden.
    _purchased = false;
    PlaySfx("sfx_moneyfinish");
    Game::Log::Info("[GaraUpdateState] " + model.ID + " is now level " + std::to_string(model.Lvl));
    CheckIsUpdatable(Progress());
    model.SetChanged();
}

void GaraUpdateState::Dispose() {
    ItemController* spot = _room->ItemBuyUpdate();
    spot->PLAYER_ON_ITEM() -= {this, &GaraUpdateState::PlayerOnItem};
    spot->ON_PLAYER_UNLOCK_GEM() -= {this, &GaraUpdateState::UpgradeGarage};
    _gameManager->PROGRESS_CHANGED() -= {this, &GaraUpdateState::CheckIsUpdatable};
    _timer->TICK() -= {this, &GaraUpdateState::OnTick};
    _gameManager->RemoveItem(spot);
}

void GaraAvailableState::Initialize() {
    // The base comes first, so whoever hears the event finds the garage unlocked with its meshes
    // shown. A garage already bought in the save passes through here too, so the event also fires
    // when a level starts.
    GaraUpdateState::Initialize();
    // The car park re-checks its upgrade, and its waves may begin.
    _gameManager->FireParkingPurchased();
}

}  // namespace Game::Level
