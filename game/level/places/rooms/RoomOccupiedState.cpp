/*
 * Runs the room while a guest stays, with two possible episodes, a request and a sleep. A start
 * event opens the episode's spot and adds its finish handlers; finishing closes the spot and sends
 * the guest on, and a served request also pays cash into the room. GuestLeft ends the state. Both
 * spots belong to the room and outlive this state, so Dispose has to close whichever is still
 * open.
 */
#include "game/level/places/rooms/RoomOccupiedState.h"

#include <climits>

#include "game/core/util/OrlUtil.h"
#include "game/hud/TutorialCtl.h"
#include "game/hud/UIGameView.h"
#include "game/hud/UIGameViewManager.h"
#include "game/level/characters/CameraController.h"
#include "game/level/characters/guests/UnitController.h"
#include "game/level/characters/guests/UnitInRoomState.h"
#include "game/level/characters/supplies/ItemUtilityView.h"
#include "game/level/characters/supplies/UtilityView.h"
#include "game/level/places/entities/PlaceCamera.h"
#include "game/level/places/entities/UtilityController.h"
#include "game/level/places/modules/ReceptionModule.h"
#include "game/level/places/rooms/RoomAvailableState.h"
#include "game/level/places/rooms/RoomUsedState.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

namespace {

// The game screen's wake-all-guests button follows the sleepers.
void RefreshWakeAllClientButton() {
    if (!Game::UI::UIGameViewManager::IsInstanceValid()) return;
    if (auto* screen =
            Game::UI::UIGameViewManager::Instance()->GetViewByName<Game::UI::UIGameView>("GamePlay"))
        screen->ShowButtonWakeAllClient();
}

}  // namespace

namespace {

// Null without the view manager, so callers test the result before using it.
Game::UI::UIGameView* GameScreen() {
    using Game::UI::UIGameViewManager;
    if (!UIGameViewManager::IsInstanceValid()) return nullptr;
    return UIGameViewManager::Instance()->GetViewByName<Game::UI::UIGameView>(
        Game::UI::ToString(Game::UI::UIViewName::GamePlay));
}

}  // namespace

void RoomOccupiedState::Initialize() {
    RoomUpdateState::Initialize();
    _room->IsAvailable = false;
    // Today's remote and prestige multipliers reach a room bought earlier.
    if (auto* model = _room->Room()) model->UpdateFees();
    if (auto* view = _room->View()) view->SetDarkLight(true);
    // Only the start events are subscribed here. The finish handlers are added when an episode
    // begins, so a request that never started cannot pay through this state.
    _room->ItemRequestController()->UNIT_START_REQUEST() += {this, &RoomOccupiedState::OnUnitStartRequest};
    _room->ItemSleepController()->UNIT_START_SLEEP() += {this, &RoomOccupiedState::OnUnitStartSleep};
}

void RoomOccupiedState::GuestLeft(bool wasVip) {
    if (wasVip)
        _room->SwitchToState(std::make_unique<RoomAvailableState>());
    else
        _room->SwitchToState(std::make_unique<RoomUsedState>());
}

void RoomOccupiedState::OnUnitStartRequest(ItemController* spot) {
    auto* request = _room->ItemRequestController();
    // Taking the handler off first allows one request per entry into this state; the next
    // Initialize adds it again.
    request->UNIT_START_REQUEST() -= {this, &RoomOccupiedState::OnUnitStartRequest};
    request->isAvailable = true;
    if (auto* v = request->View()) v->gameObject()->SetActive(true);
    // Both durations receive the same value, 0.3 when the state has no config.
    request->Model().Duration = request->Model().DurationNominal =
        _config ? _config->ToiletPaperFlyTime : 0.3f;
    request->Model().SetChanged();
    // The game screen's request button; the tutorial's instant request also points a hand at it, whose
    // tap pans the camera to the request. That hand is given once.
    if (auto* screen = GameScreen()) {
        if (_room->GetInstantRequest)
            screen->ToggleUIElement(Game::UI::UIElement::RequestBtn, true, true, -90,
                                    [screen] { screen->StartRequestPan(); });
        else
            screen->ToggleUIElement(Game::UI::UIElement::RequestBtn, true);
    }
    _room->GetInstantRequest = false;
    // The camera's request targets: the guest's spot and the supply room's spot of the asked-for kind.
    if (auto* camera = PlaceCamera::Camera(_gameView)) {
        if (auto* v = request->View())
            camera->SetPreDefinedTarget(PreDefinedTargetName::Request, v->transform());
        if (auto* utility = _gameManager->Utility; utility && utility->View()) {
            const auto& spots = utility->View()->DctRequestUtil();
            // A kind with no spot in the map, or a null one, sets no supply target; the guest's
            // own target stands.
            if (auto it = spots.find(request->TargetInventory); it != spots.end() && it->second)
                camera->SetPreDefinedTarget(PreDefinedTargetName::RequestUtil, it->second->transform());
        }
    }
    // The supply room's spot of the asked-for kind lights its marker: only then does it hand that
    // kind out.
    ShowSupplyMarker(request->TargetInventory, true);
    // The two events have separate jobs: finishing pays and moves the guest on, while the player's
    // event only reports the served request to the game manager.
    request->ITEM_FINISHED() += {this, &RoomOccupiedState::OnRequestFulfilled};
    request->PLAYER_DO_QUEST() += {this, &RoomOccupiedState::OnRequestDoQuest};
    (void)spot;
}

void RoomOccupiedState::ShowSupplyMarker(Game::Config::InventoryType kind, bool show) {
    if (auto* utility = _gameManager->Utility; utility && utility->View())
        utility->View()->ToggleRequestUtilityMarker(kind, show);
}

void RoomOccupiedState::OnRequestFulfilled(ItemController*) {
    auto* request = _room->ItemRequestController();
    // Removed before anything is paid, so a repeated finish event cannot pay twice.
    request->ITEM_FINISHED() -= {this, &RoomOccupiedState::OnRequestFulfilled};
    request->isAvailable = false;
    if (auto* v = request->View()) v->gameObject()->SetActive(false);
    // This has to come before TargetInventory is reset to None below, or the marker of the served
    // kind would stay lit.
    ShowSupplyMarker(request->TargetInventory, false);
    if (auto* camera = PlaceCamera::Camera(_gameView)) {
        camera->RemovePreDefinedTarget(PreDefinedTargetName::Request);
        camera->RemovePreDefinedTarget(PreDefinedTargetName::RequestUtil);
    }
    request->TargetInventory = Game::Config::InventoryType::None;
    // The sum is made in long long because two ints can overflow. With 2147483600 in the room and
    // 100 to add, the cash stops at 2147483647, and FeesPaid grows by the 47 that fitted, not by
    // 100.
    const long long cash = static_cast<long long>(_room->Model.Cash) + Orl::OrlUtil::GetCashRequestAmount();
    const int before = _room->Model.Cash;
    _room->Model.Cash = cash > INT_MAX ? INT_MAX : static_cast<int>(cash);
    _room->FeesPaid += _room->Model.Cash - before;
    _room->Model.SetChanged();
    _gameManager->Model->SavePlaceCash(_room->Model.ID, _room->Model.Cash);
    // A served request leaves herbs in the bath for the rest of the stay.
    _room->SetItemsWater(true);
    if (auto* screen = GameScreen()) screen->ToggleUIElement(Game::UI::UIElement::RequestBtn, false);
    ReceptionModule::existRequest = false;
    // The guest moves on last, so its new state starts with the request closed and the cash saved.
    // The guest pointer may be null, and then only the room's side is settled.
    if (auto* guest = _room->customerUnit) {
        guest->HideEmote();
        guest->RestoreInitialAngle();
        guest->SwitchToState(std::make_unique<Unit::UnitInRoomState>());
    }
}

void RoomOccupiedState::OnRequestDoQuest(ItemController*) {
    auto* request = _room->ItemRequestController();
    // One report per request; OnUnitStartRequest adds the handler again for a later one.
    request->PLAYER_DO_QUEST() -= {this, &RoomOccupiedState::OnRequestDoQuest};
    _gameManager->FirePlayerFulfillRequest(request);
}

void RoomOccupiedState::OnUnitStartSleep(ItemController*) {
    auto* sleep = _room->ItemSleepController();
    sleep->UNIT_START_SLEEP() -= {this, &RoomOccupiedState::OnUnitStartSleep};
    // This flag also tells Dispose that a sleep is running and still has to be stopped.
    sleep->isAvailable = true;
    if (auto* v = sleep->View()) v->gameObject()->SetActive(true);
    sleep->Model().Duration = sleep->Model().DurationNominal = 2.0f;
    sleep->Model().SetChanged();
    // The sleep spot is registered with the game manager only for the length of the sleep, so
    // StopItemSleepController must remove it again.
    _gameManager->AddItem(sleep);
    sleep->ITEM_FINISHED_BY_PLAYER() += {this, &RoomOccupiedState::OnSleepFulfill};
    // A sleep can end in two ways, by the player finishing this spot or by the wake-all event.
    // Whichever comes first removes both handlers, so the guest is not woken twice.
    _gameManager->ON_PLAYER_TRY_WAKE_ALL_CLIENT() += {this, &RoomOccupiedState::OnWakeUpImmediate};
    RefreshWakeAllClientButton();
}

// Undoes what OnUnitStartSleep set up: handlers, flag, view and registration. Both wake paths use
// it, and so does Dispose when the guest is still asleep.
void RoomOccupiedState::StopItemSleepController() {
    auto* sleep = _room->ItemSleepController();
    sleep->ITEM_FINISHED_BY_PLAYER() -= {this, &RoomOccupiedState::OnSleepFulfill};
    _gameManager->ON_PLAYER_TRY_WAKE_ALL_CLIENT() -= {this, &RoomOccupiedState::OnWakeUpImmediate};
    sleep->isAvailable = false;
    if (auto* v = sleep->View()) v->gameObject()->SetActive(false);
    _gameManager->RemoveItem(sleep);
}

void RoomOccupiedState::OnSleepFulfill(ItemController*) {
    // The spot is closed before the guest wakes, because WakeGuest may switch the room on. Dispose
    // then finds isAvailable already false and does not stop the spot again.
    StopItemSleepController();
    if (Game::UI::TutorialCtl::IsInstanceValid())
        Game::UI::TutorialCtl::Instance()->DisableTutorialAsync(
            static_cast<int>(Game::UI::TutorialSteps::TutClientSleep));
    RefreshWakeAllClientButton();
    WakeGuest();
}

void RoomOccupiedState::OnWakeUpImmediate() {
    auto* sleep = _room->ItemSleepController();
    // The spot is left with no time on it; the next OnUnitStartSleep sets 2 seconds again.
    sleep->Model().Duration = sleep->Model().DurationNominal = 0;
    sleep->Model().SetChanged();
    StopItemSleepController();
    // Woken by the ad, not by the player: the lesson waits for the next sleeper.
    if (Game::UI::TutorialCtl::IsInstanceValid())
        Game::UI::TutorialCtl::Instance()->HideTutorialAsync(
            static_cast<int>(Game::UI::TutorialSteps::TutClientSleep));
    RefreshWakeAllClientButton();
    WakeGuest();
}

// The last step of both wake paths. The effect and the sleeping flag are cleared before the stay
// continues, and nothing may be added after the call, since this state may have been replaced by
// then.
void RoomOccupiedState::WakeGuest() {
    _room->ShowSleepEffect(false);
    if (auto* guest = _room->customerUnit) guest->IsSleeping = false;
    // The stay may switch the room on from here (the guest leaves at once): call a copy.
    if (auto next = _room->UNIT_CONTINUE_AFTER_BATH) next();
}

void RoomOccupiedState::UpdateRoomVisual(int visualIndex) {
    RoomUpdateState::UpdateRoomVisual(visualIndex);
    // Items are drawn again once the base has applied the new look; false keeps their used look
    // out while the guest stays.
    _room->ShowItemsLook(false);
}

// Serves an exit at any point of the stay: a start handler may already have removed itself, and a
// finish handler may never have been added. It therefore takes them off without checking, which
// relies on removing an absent handler doing nothing.
void RoomOccupiedState::Dispose() {
    auto* request = _room->ItemRequestController();
    request->UNIT_START_REQUEST() -= {this, &RoomOccupiedState::OnUnitStartRequest};
    request->ITEM_FINISHED() -= {this, &RoomOccupiedState::OnRequestFulfilled};
    request->PLAYER_DO_QUEST() -= {this, &RoomOccupiedState::OnRequestDoQuest};
    request->isAvailable = false;
    if (auto* v = request->View()) v->gameObject()->SetActive(false);
    _room->ItemSleepController()->UNIT_START_SLEEP() -= {this, &RoomOccupiedState::OnUnitStartSleep};
    // Only a sleep in progress is stopped here, since a spot that never opened was not registered
    // by this state.
    if (_room->ItemSleepController()->isAvailable) StopItemSleepController();
    _room->ShowSleepEffect(false);
    RoomUpdateState::Dispose();
}

}  // namespace Game::Level
