/*
 * Sells the elevator. Initialize unlocks the model, dresses the view, listens to the buy spot and
 * picks up a price already partly paid. Each PlayerOnItem call then moves one step of cash from
 * the wallet to the price, and saves both. Reaching zero, or the spot's gem unlock, leads to
 * UnlockElevator, which records the purchase and hands over to ElevatorPurchasedState. The
 * _purchased flag lets that happen once.
 */
#include "game/level/places/elevator/ElevatorReadyToPurchaseState.h"

#include "game/level/characters/PlayerController.h"
#include "game/level/places/elevator/ElevatorPurchasedState.h"
#include "game/level/places/entities/PlacePurchase.h"
#include "game/level/places/entities/PurchaseProgress.h"
#include "game/services/AdsManager.h"
#include "game/services/GlobalEffectManager.h"
#include "kit/audio/AudioManager.h"
#include "kit/core/Log.h"

namespace Game::Level {

namespace {
void Vibrate(Game::Services::VibrateType type) {
    if (auto* effects = Game::Services::GlobalEffectManager::Instance()) effects->VibrateHaptic(type);
}
}  // namespace

void ElevatorReadyToPurchaseState::Initialize() {
    auto& model = _elevator->Model;
    // The flag is cleared before the HUD call below, because the HUD copies the model and words a
    // locked elevator as a required level, without a price.
    model.IsLocked = false;
    model.SetChanged();
    ShowHud(true);
    if (auto* v = _elevator->View()) {
        if (auto* hud = v->HudView()) {
            hud->ReadyToPuchase();
            hud->OnModelChanged(model);
        }
        v->HideWallsHiddenState();
        v->HideWallsPurchasedState();
        v->CloseDoor();
    }
    ShowMeshes(true);
    UpdateOutsideWalls(WorldLvl());
    _elevator->BuyUpdateItem()->PLAYER_ON_ITEM() += {this, &ElevatorReadyToPurchaseState::PlayerOnItem};
    _gameManager->AddItem(_elevator->BuyUpdateItem());
    _gameManager->LEVEL_CHANGED() += {this, &ElevatorReadyToPurchaseState::OnLvlChanged};
    _elevator->BuyUpdateItem()->ON_PLAYER_UNLOCK_GEM() +=
        {this, &ElevatorReadyToPurchaseState::UnlockElevator};
    // Keeps the full price, not what is left of it, because PlacePurchase::Finish gets this number
    // at the end, by which time PricePurchase is 0.
    _prevPrice = model.initPricePurchase;
    // What was paid before a quit stays paid.
    if (auto left =
            PurchaseProgress::LoadRemaining(*_gameManager->Model, model.ID, model.initPricePurchase)) {
        // With a price of 500 and 120 left from an earlier visit, the model goes on from 120. The
        // HUD was drawn before this, so it has to be drawn again.
        model.PricePurchase = *left;
        model.SetChanged();
        if (auto* v = _elevator->View(); v && v->HudView()) v->HudView()->OnModelChanged(model);
    }
}

void ElevatorReadyToPurchaseState::PlayerOnItem(ItemController* spot) {
    if (_purchased) return;
    auto& model = _elevator->Model;
    spot->RemainingPrice = model.PricePurchase;
    // The gem offer comes before the wallet test, so a player without cash still gets it.
    if (auto* player = _gameManager->Player.get()) player->ShowUIUnlockGem(spot, _purchased);
    int32_t& wallet = _gameManager->Model->MoorvaleCash();
    if (model.PricePurchase < 1 || wallet < 1) return;
    const int amount = spot->GetAmount(wallet, model.PricePurchase);
    if (!_isPlaySFX) {
        if (auto* audio = Game::Audio::AudioManager::Instance()) audio->PlaySFX("sfx_moneyfly");
        _isPlaySFX = true;
    }
    Vibrate(Game::Services::VibrateType::MoneyOut);
    // The step leaves the wallet and the price by the same amount: with 50 in the wallet, 30 to
    // pay and a step of 10, they end at 40 and 20. The amount is widened to 64 bits before the
    // sum.
    wallet = Game::Domain::GameModel::SaturatingAdd(wallet, -static_cast<int64_t>(amount));
    _gameManager->Model->SetChanged();
    _gameManager->Model->Save();
    model.PricePurchase -= amount;
    spot->RemainingPrice = model.PricePurchase;
    PurchaseProgress::SaveRemaining(*_gameManager->Model, model.ID, model.PricePurchase);
    model.SetChanged();
    if (auto* v = _elevator->View(); v && v->HudView()) v->HudView()->OnModelChanged(model);
    // No gate on the step's size: the bills fly on every step.
    Platform::Vector3 target = _elevator->GetPosition();
    if (auto* v = _elevator->View(); v && v->HudView()) target = v->HudView()->transform()->position();
    _gameManager->FireFlyToRemoveCash(target);
    // Only the cash path asks for the ad break; the gem event calls UnlockElevator directly.
    if (model.PricePurchase < 1) {
        if (auto* ads = Game::Services::AdsManager::Instance()) ads->ShowInterBreakTime("Mua Elevator", 0);
        UnlockElevator();
    }
}

void ElevatorReadyToPurchaseState::UnlockElevator(ItemController*) {
    if (_purchased) return;
    // Set before anything else, so a further cash step or gem event during the steps below returns
    // at once.
    _purchased = true;
    auto& model = _elevator->Model;
    model.PricePurchase = 0;
    if (auto* player = _gameManager->Player.get()) player->Pause();
    auto& gameModel = *_gameManager->Model;
    // The purchase is recorded before the saved remainder is cleared, so at no point are both
    // records absent.
    gameModel.SavePlaceIsPurchased(model.ID);
    PurchaseProgress::Clear(gameModel, model.ID);
    model.IsPurchased = gameModel.LoadPlaceIsPurchased(model.ID);
    model.SetChanged();
    PlacePurchase::Finish(gameModel, _prevPrice, Orl::ResourceSink::UnlockArea, {.chemicals = false});
    Game::Log::Info("[ElevatorReadyToPurchaseState] " + model.ID + " bought");
    _gameManager->FireElevatorPurchased();
    // The switch stays last: the steps above still need this state's model and _prevPrice.
    _elevator->SwitchToState(std::make_unique<ElevatorPurchasedState>());
}

void ElevatorReadyToPurchaseState::Dispose() {
    _gameManager->LEVEL_CHANGED() -= {this, &ElevatorReadyToPurchaseState::OnLvlChanged};
    _elevator->BuyUpdateItem()->PLAYER_ON_ITEM() -= {this, &ElevatorReadyToPurchaseState::PlayerOnItem};
    _elevator->BuyUpdateItem()->ON_PLAYER_UNLOCK_GEM() -=
        {this, &ElevatorReadyToPurchaseState::UnlockElevator};
    _gameManager->RemoveItem(_elevator->BuyUpdateItem());
}

}  // namespace Game::Level
