/*
 * Decides whether a station is hidden, for sale or open, and takes it through its purchase. The
 * start state picks one of the three at once; the hidden one waits on progress and area events,
 * and the for-sale one collects payments at the buy spot. Either the last payment or the gem
 * shortcut leads to Unlock, which saves the purchase; two delayed steps then show the tutorial and
 * open the place. The hidden and for-sale states take off in Dispose the handlers they put on in
 * Initialize, because the events would otherwise keep calling them.
 */
#include "game/level/places/stations/StationStates.h"

#include "game/hud/GameView.h"
#include "game/hud/SupplyLessons.h"
#include "game/hud/TutorialCtl.h"
#include "game/level/characters/supplies/ItemUtilityView.h"
#include "game/level/characters/supplies/UtilityView.h"
#include "game/level/places/entities/PlaceCamera.h"
#include "game/level/places/entities/PlacePurchase.h"
#include "game/level/places/stations/SaunaController.h"
#include "game/progression/OnboardingQuestController.h"
#include "game/services/AdsManager.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

namespace {

// Where the step points: the supply room's pick-up of its supply, else the place's buy spot.
Platform::Vector3 StepPosition(GameManager& gameManager, int step, const ItemController& buySpot) {
    const auto kind = Game::UI::SupplyOfLesson(step);
    if (auto* utility = gameManager.Utility; utility && utility->View())
        for (auto* spot : utility->View()->Items())
            if (spot && spot->Inventory() == kind) return spot->transform()->position();
    return buySpot.GetPosition();
}

}  // namespace

void StationState::InjectFields(Injection::Context& context) {
    _station = &context.Get<StationController>();
    _gameManager = &context.Get<GameManager>();
    _timer = context.TryGet<Game::Core::Timer>();
    _gameView = context.TryGet<Game::UI::GameView>();
}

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
    // Needed before the state goes away: the room may still be waited for, and the event would
    // then call a state that no longer exists.
    _gameManager->UTILITY_CONTROLLER_INIT() -= {this, &StationState::OnUtilityInit};
}

void StationState::OnUtilityInit(UtilityController* utility) {
    // The qualified name reaches the free function, which the member of the same name hides.
    Game::Level::ShowSupplyPickUps(utility, _supplyKind);
}

void StationInitializeState::Initialize() {
    _station->ShowHud(false);
    // Bought alone does not open the place: a sauna that came bought with its toilet in a closed
    // area goes on to the hidden state, which opens it on the area's purchase.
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
    // Called once by hand, since the level event only tells of later changes; in a closed area it
    // leaves the walls hidden.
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
    // The area may have been the last thing missing, with the progress reached long before, so the
    // current progress is tested again.
    OnProgressChanged(Progress());
    if (_station->CurrentState() == this) OnLvlChanged(WorldLvl());
}

void StationHiddenState::OnLvlChanged(int level) {
    if (AreaBought()) _station->UpdateWalls(false, level);
}

void StationReadyToPurchaseState::Initialize() {
    // For sale: the goals that point at a station ready to buy find it by this flag.
    _station->Model.IsLocked = true;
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
    // The full price, not the remainder: for a price of 500 with 120 left to pay, _prevPrice is
    // 500 while the camera's Show call gets 120.
    _prevPrice = model.initPricePurchase;
    PlaceCamera::ListUnlockPrice(model, _prevPrice);
    PlaceCamera::Show(_station->PlaceView(), model.PricePurchase, false, _gameView);
    if (_station->ZoomsInForSale()) PlaceCamera::ZoomIn(true, -2.0f, _gameView);
}

// Undoes what Initialize registered. The spot belongs to the station and outlives this state, so a
// handler left on it would call a dead object.
void StationReadyToPurchaseState::Dispose() {
    _station->Model.IsLocked = false;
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
    // Comes before the early return, so the player's gem offer is also told once the place is
    // purchased.
    if (auto* player = _gameManager->Player.get()) player->ShowUIUnlockGem(spot, _purchased);
    if (_purchased) return;
    auto& model = _station->Model;
    const int before = model.PricePurchase;
    const bool done =
        SteppedPayment::Step(*_gameManager, *spot, model.PricePurchase, _isPlaySFX, spot->GetPosition());
    // Step changes the price through a reference; the same price means nothing was paid this time,
    // so there is nothing to save or redraw.
    if (model.PricePurchase == before) return;
    // With 300 owed and 100 taken, 200 is saved. The last payment saves no remainder, because
    // Unlock clears that record.
    if (!done) PurchaseProgress::SaveRemaining(*_gameManager->Model, model.ID, model.PricePurchase);
    model.SetChanged();
    if (auto* v = _station->PlaceView(); v && v->HudView()) v->HudView()->OnModelChanged(model);
    if (!done) return;
    if (Game::Services::AdsManager::IsInstanceValid())
        Game::Services::AdsManager::Instance()->ShowInterBreakTime(_station->BreakText(), 0);
    Unlock(spot);
}

void StationReadyToPurchaseState::Unlock(ItemController*) {
    // Payment and gem shortcut both end here, and the reward must be granted only once.
    if (_purchased) return;
    _purchased = true;
    auto& model = _station->Model;
    // The gem shortcut can come with part of the price still owed.
    model.PricePurchase = 0;
    if (auto* player = _gameManager->Player.get()) player->Pause();
    // Kept before any wait: the wallet has paid, so the saved game holds the place as bought and
    // its progress from this instant on.
    auto& saved = *_gameManager->Model;
    saved.SavePlaceIsPurchased(model.ID);
    PurchaseProgress::Clear(saved, model.ID);
    // The progress is granted at the player's position, or at the place when there are no buffs to
    // ask.
    const Platform::Vector3 at = _gameManager->Player.Buffs()
                                     ? _gameManager->Player.Buffs()->GetPlayerPosition()
                                     : _station->GetPosition();
    _gameManager->FireAddGameProgress(at, model.PurchaseProgressReward, _station->UnlockAction(),
                                      _station->UnlockEntityText());
    model.SetChanged();
    // The steps run only while this state is still the place's (the place's delays end with it).
    StationController* station = _station;
    StationReadyToPurchaseState* self = this;
    station->Delays.After(kTutorialDelay, [station, self] {
        if (station->CurrentState() == self) self->ShowUnlocked();
    });
    // Counted from the purchase as well, not from the first step: 0.275 + 0.6 = 0.875 seconds.
    station->Delays.After(kTutorialDelay + kOpenDelay, [station, self] {
        if (station->CurrentState() == self) self->Open();
    });
}

void StationReadyToPurchaseState::ShowUnlocked() {
    const int step = _station->UnlockTutorialStep();
    // Stays true for a station without a step, since ShowOnUnlock then has no step object to point
    // at.
    bool complete = true;
    Platform::Transform* stepObject = nullptr;
    using Game::UI::TutorialCtl;
    if (step >= 0 && TutorialCtl::IsInstanceValid()) {
        auto* tutorial = TutorialCtl::Instance();
        tutorial->SetTutorialPosition(step, StepPosition(*_gameManager, step, *_station->ItemBuyUpdate()));
        tutorial->EnableTutorialAsync(step);
        complete = tutorial->IsStepComplete(step);
        const auto steps = tutorial->TutorialStates();
        if (step < static_cast<int>(steps.size()) && steps[step]) stepObject = steps[step]->transform();
    }
    _station->ShowOnUnlock(complete, stepObject, _gameView);
}

void StationReadyToPurchaseState::Open() {
    auto& model = _station->Model;
    auto& saved = *_gameManager->Model;
    // Unlock wrote this mark before the waits; the model takes it over only now, when the place
    // really opens.
    model.IsPurchased = saved.LoadPlaceIsPurchased(model.ID);
    model.SetChanged();
    // Passes the full price also when a resumed remainder or the gem shortcut finished the
    // purchase.
    PlacePurchase::Finish(saved, _prevPrice, PlacePurchase::Sink(model.Type));
    PlaceCamera::UnlistUnlockPrice(model);
    Game::Log::Info("[" + _station->BreakText() + "] " + model.ID + " bought");
    // Kept in a local because SwitchToPurchasedState ends this state, and its members must not be
    // read afterwards.
    StationController* station = _station;
    station->OnUnlocked();
    station->SwitchToPurchasedState();
    // Saunas and tea rooms share this class, so either one reports the quest; other stations do
    // not.
    if (dynamic_cast<SaunaController*>(station))
        Game::Progression::OnboardingQuestController::Report(
            Game::Progression::OnBoardingQuestType::onboardingUnlockUtility);
}

}  // namespace Game::Level
