/*
 * Routes a room to its first working state in a single pass: a bought room becomes used or
 * available, another is offered for sale or hidden. It subscribes to nothing, so Dispose has
 * nothing to undo.
 */
#include "game/level/places/rooms/RoomInitializeState.h"

#include "game/hud/TutorialCtl.h"
#include "game/level/places/entities/PlaceCamera.h"
#include "game/level/places/rooms/RoomAvailableState.h"
#include "game/level/places/rooms/RoomHiddenState.h"
#include "game/level/places/rooms/RoomLessons.h"
#include "game/level/places/rooms/RoomReadyToPurchaseState.h"
#include "game/level/places/rooms/RoomUsedState.h"

namespace Game::Level {

void RoomInitializeState::Initialize() {
    _room->ShowHud(false);
    // The camera shows the cleaning lesson's room once the first guest has checked in.
    if (RoomLessons::IsCleaningRoom(*_room) && Game::UI::TutorialCtl::IsInstanceValid())
        Game::UI::TutorialCtl::Instance()->SetTutorialPosition(
            static_cast<int>(Game::UI::TutorialSteps::TutCleaning), RoomLessons::LessonPosition(*_room));
    // The purchase flag alone is not enough: a room marked as bought in an area that is not bought
    // goes on to the tests below.
    if (_room->Model.IsPurchased && AreaBought()) {
        if (_room->IsUsed)
            _room->SwitchToState(std::make_unique<RoomUsedState>());
        else
            _room->SwitchToState(std::make_unique<RoomAvailableState>());
        const auto& model = _room->Model;
        if (EntityUpdatableController::IsUpdatable(model.IsMaxed, Progress(), model.TargetUpdateProgress))
            PlaceCamera::Show(_room->View(), model.PriceUpdate, false, _gameView);
    } else if (EntityUpdatableController::IsPurchasable(AreaBought(), Progress(),
                                                        _room->Model.TargetPurchaseValue)) {
        // The second room is offered once the new player has cleaned the first.
        if (RoomLessons::WaitsForCleaning(*_room)) {
            // The local outlives the switch, which replaces this state and its members.
            RoomController* room = _room;
            // The hidden state holds the room meanwhile: its own progress check also asks
            // WaitsForCleaning, so progress alone cannot offer the room early. The callback
            // registered next makes the switch when the lesson ends.
            room->SwitchToState(std::make_unique<RoomHiddenState>());
            RoomLessons::OfferAfterCleaning(*room);
            return;
        }
        _room->SwitchToState(std::make_unique<RoomReadyToPurchaseState>());
    } else {
        _room->SwitchToState(std::make_unique<RoomHiddenState>());
    }
}

}  // namespace Game::Level
