/*
 * Sells a locked room at its buy spot and then opens it. The spot's PLAYER_ON_ITEM events reach
 * PlayerOnItem, which pays the price down step by step; the last step, or the spot's gem event,
 * leads to UnlockSequence, which saves the purchase, gives out the rewards, starts the effects and
 * puts the room into RoomAvailableState. The model's PricePurchase carries the remaining price
 * between steps, and _purchased keeps a second trigger from buying the room twice. Dispose takes
 * back the hooks that Initialize set.
 */
#include "game/level/places/rooms/RoomReadyToPurchaseState.h"

#include "game/core/config/OrlDefine.h"
#include "game/hud/TutorialCtl.h"
#include "game/hud/UIGameView.h"
#include "game/hud/UIGameViewManager.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/places/entities/ItemReusableView.h"
#include "game/level/places/entities/PlaceCamera.h"
#include "game/level/places/entities/PlacePurchase.h"
#include "game/level/places/entities/PurchaseProgress.h"
#include "game/level/places/entities/SteppedPayment.h"
#include "game/level/places/reception/ReceptionController.h"
#include "game/level/places/reception/ReceptionView.h"
#include "game/level/places/rooms/RoomAvailableState.h"
#include "game/level/places/rooms/RoomLessons.h"
#include "game/progression/OnboardingQuestController.h"
#include "game/services/AdsManager.h"
#include "kit/audio/AudioManager.h"
#include "kit/core/Log.h"
#include "platform/engine/RunSummary.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::Level {

void RoomReadyToPurchaseState::Initialize() {
    if (auto* v = _room->View(); v && v->HudView()) {
        v->HudView()->ReadyToPuchase();
        v->HudView()->OnModelChanged(_room->Model);
    }
    _room->ShowHud(true);
    _room->ShowMeshes(false);
    _room->Model.IsLocked = true;
    _room->UpdateWalls(false, WorldLvl());
    ItemController* spot = _room->ItemBuyUpdate();
    spot->PLAYER_ON_ITEM() += {this, &RoomReadyToPurchaseState::PlayerOnItem};
    spot->ON_PLAYER_UNLOCK_GEM() += {this, &RoomReadyToPurchaseState::UnlockSequence};
    _gameManager->AddItem(spot);
    _gameManager->LEVEL_CHANGED() += {this, &RoomReadyToPurchaseState::OnLevelChanged};
    // PricePurchase shrinks with the steps and ends at 0, so the start price is kept apart: the
    // price listing here and Finish in UnlockSequence both use it.
    _prevPrice = _room->Model.initPricePurchase;
    PlaceCamera::ListUnlockPrice(_room->Model, _prevPrice);
    PlaceCamera::Show(_room->View(), _room->Model.PricePurchase, false, _gameView);
    // A new player's first room for sale: the tutorial's hand points at its buy spot.
    if (RoomLessons::IsBuyingRoom(*_room) && Game::UI::TutorialCtl::IsInstanceValid()) {
        auto* tutorial = Game::UI::TutorialCtl::Instance();
        const int step = static_cast<int>(Game::UI::TutorialSteps::TutUnlockRoom);
        tutorial->SetTutorialPosition(step, spot->GetPosition());
        tutorial->EnableTutorial(step);
    }
}

void RoomReadyToPurchaseState::OnLevelChanged(int level) {
    _room->UpdateWalls(false, level);
}

void RoomReadyToPurchaseState::PlayerOnItem(ItemController* spot) {
    auto& model = _room->Model;
    // The spot has to carry the current price before ShowUIUnlockGem receives it. That call stands
    // ahead of the _purchased check, so the player object is also told when the room is already
    // bought.
    spot->RemainingPrice = model.PricePurchase;
    if (auto* player = _gameManager->Player.get()) player->ShowUIUnlockGem(spot, _purchased);
    if (_purchased) return;
    // Step lowers PricePurchase in place, so this copy shows whether anything was paid. With 100
    // left, a step of 10 leaves 90, which is saved and drawn; a step that leaves 100 at 100 ends
    // the method with no save and no redraw.
    const int before = model.PricePurchase;
    const bool done =
        SteppedPayment::Step(*_gameManager, *spot, model.PricePurchase, _isPlaySFX, spot->GetPosition());
    if (model.PricePurchase == before) return;
    // Kept after every step, so a payment cut short by quitting resumes where it stopped.
    if (!done) PurchaseProgress::SaveRemaining(*_gameManager->Model, model.ID, model.PricePurchase);
    model.SetChanged();
    if (auto* v = _room->View(); v && v->HudView()) v->HudView()->OnModelChanged(model);
    if (!done) return;
    if (auto* ads = Game::Services::AdsManager::Instance()) ads->ShowInterBreakTime("Mua Room", 0);
    UnlockSequence(spot);
}

void RoomReadyToPurchaseState::UnlockSequence(ItemController*) {
    // Both the last payment step and the gem event end up here. The flag is set before anything is
    // granted, so a second call can't pay out the rewards again.
    if (_purchased) return;
    _purchased = true;
    auto& model = _room->Model;
    // The gem shortcut arrives with part of the price still open, so the price is set to 0 here
    // for both ways in.
    model.PricePurchase = 0;
    if (auto* player = _gameManager->Player.get()) player->Pause();
    auto& gameModel = *_gameManager->Model;
    // The bought mark is written first and read back into the model, and the saved remainder is
    // dropped after that. In this order the partial payment stays on record until the purchase
    // itself is stored.
    gameModel.SavePlaceIsPurchased(model.ID);
    model.IsPurchased = gameModel.LoadPlaceIsPurchased(model.ID);
    PurchaseProgress::Clear(gameModel, model.ID);
    model.SetChanged();
    AddPassProgress(gameModel);
    const Platform::Vector3 at = _gameManager->Player.Buffs()
                                     ? _gameManager->Player.Buffs()->GetPlayerPosition()
                                     : _room->GetPosition();
    // The text names the source of the progress: room 3 in area 1 gives "room_3_area_1".
    _gameManager->FireAddGameProgress(
        at, model.PurchaseProgressReward, ProgressActionType::RoomUnlock,
        "room_" + std::to_string(_room->Number) + "_area_" + std::to_string(model.Area));
    PlacePurchase::Finish(gameModel, _prevPrice, PlacePurchase::Sink(model.Type));
    _gameManager->FireRoomPurchased(_room);
    // Applies to room 3 of hotel 1 before its first prestige reset. The flag sits on the room, not
    // on this state, and is set before the switch so that the next state can find it.
    if (_room->Number == 3 && gameModel.Hotel == 1 && gameModel.GetPrestigeResetTimes(1) == 0)
        _room->GetInstantRequest = true;
    PlaceCamera::Leave(_room->View(), _gameView);
    PlaceCamera::UnlistUnlockPrice(model);
    PlayPurchaseEffect();
    Game::Log::Info("[RoomReadyToPurchaseState] " + model.ID + " bought");
    RoomController* room = _room;
    GameManager* gameManager = _gameManager;
    room->SwitchToState(std::make_unique<RoomAvailableState>());
    Game::Progression::OnboardingQuestController::Report(
        Game::Progression::OnBoardingQuestType::onboardingUnlockRoom);
    if (room->Number == 2)
        Game::Progression::OnboardingQuestController::Report(
            Game::Progression::OnBoardingQuestType::onboardingUnlockRoom2, 0.5f);
    // The first room of a new hotel bought: a moment later the camera shows the reception, where
    // its guests check in, and the tutorial points there.
    if (room->Number <= 1 && gameModel.Hotel == 1)
        room->Delays.After(
            kShowReceptionDelay,
            [gameManager, gameView = _gameView] { ShowReception(*gameManager, gameView); }, false);
}

void RoomReadyToPurchaseState::AddPassProgress(Game::Domain::GameModel& gameModel) {
    // Only while the season runs; the game screen flies the points to its pass button.
    if (!_room->IsPassActive) return;
    // The points are saved before the screen is looked up, so a missing screen costs the flying
    // effect but not the progress. The screen gets the old total and the gain, from which it can
    // animate.
    const int before = gameModel.LoadPassProgress();
    const int points = Orl::OrlDefine::PassUnlockProgress;
    gameModel.SavePassProgress(before + points);
    if (!Game::UI::UIGameViewManager::IsInstanceValid()) return;
    if (auto* screen =
            Game::UI::UIGameViewManager::Instance()->GetViewByName<Game::UI::UIGameView>("GamePlay"))
        screen->FireEffectsAddPassProgress(before, points);
}

// Every tween started here is tracked by the room's Delays, not by this state, because
// UnlockSequence replaces the state right afterwards. For the same reason the completion callback
// captures the game view by value and not the state.
void RoomReadyToPurchaseState::PlayPurchaseEffect() {
    auto* view = _room->View();
    auto* outside = view ? view->OutsideWalls() : nullptr;
    if (view) view->PlayRoomSparkle();
    if (auto* inside = view ? view->InsideWalls() : nullptr) JumpInPlace(inside->transform());
    // Each item hops with the walls: its free look in place, its used look onto the free look's spot.
    if (view)
        for (const auto& item : view->Items()) {
            ConstructionItemView* available = item ? item->Available() : nullptr;
            if (!available) continue;
            JumpInPlace(available->transform());
            if (ConstructionItemView* used = item->Used()) {
                // The target is the free look's local position, so the two looks end on the same
                // spot if they share a parent.
                auto tween = Platform::Tweening::DOLocalJump(
                    used->transform(), available->transform()->localPosition(), 1.0f, 1, _timerJump);
                _room->Delays.Track(tween);
            }
        }
    // The camera moves on from the room once its walls have landed.
    if (!outside) {
        // With no outside walls there is no landing to wait for, so the camera zooms out at once.
        PlaceCamera::AutoZoomOut(_gameView);
        return;
    }
    auto jump = JumpInPlace(outside->transform());
    jump->OnComplete([gameView = _gameView] { PlaceCamera::AutoZoomOut(gameView); });
}

Platform::Tweening::TweenPtr RoomReadyToPurchaseState::JumpInPlace(Platform::Transform* t) {
    auto tween = Platform::Tweening::DOLocalJump(t, t->localPosition(), 1.0f, 1, _timerJump);
    _room->Delays.Track(tween);
    return tween;
}

// Runs from a delayed callback after the state has been replaced, which is why it is static and
// gets all it needs as arguments. With no reception the camera stays put, yet the tutorial step is
// still enabled, just without a new position.
void RoomReadyToPurchaseState::ShowReception(GameManager& gameManager, const Game::UI::GameView* gameView) {
    auto* reception = gameManager.FindReception();
    auto* view = reception ? reception->View() : nullptr;
    if (view) PlaceCamera::ForceTo(view->transform(), true, gameView);
    using Game::UI::TutorialCtl;
    if (!TutorialCtl::IsInstanceValid()) return;
    const int step = static_cast<int>(Game::UI::TutorialSteps::TutCheckinAgain);
    // The hand points at the desk where the player checks the next guest in.
    if (reception && !reception->Items().empty())
        TutorialCtl::Instance()->SetTutorialPosition(step, reception->Items().front()->GetPosition());
    TutorialCtl::Instance()->EnableTutorialAsync(step);
}

// Mirrors Initialize. RoomUpdateState hooks the same two events on the room's buy spot, so a
// handler left behind here would also answer the payments for upgrades.
void RoomReadyToPurchaseState::Dispose() {
    ItemController* spot = _room->ItemBuyUpdate();
    _gameManager->LEVEL_CHANGED() -= {this, &RoomReadyToPurchaseState::OnLevelChanged};
    spot->PLAYER_ON_ITEM() -= {this, &RoomReadyToPurchaseState::PlayerOnItem};
    spot->ON_PLAYER_UNLOCK_GEM() -= {this, &RoomReadyToPurchaseState::UnlockSequence};
    _gameManager->RemoveItem(spot);
}

}  // namespace Game::Level
