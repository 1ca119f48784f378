/*
 * Holds the room free for a guest while this state is current, with its clean look laid over what
 * RoomUpdateState sets up.
 */
#include "game/level/places/rooms/RoomAvailableState.h"

#include "game/hud/TutorialCtl.h"
#include "game/level/places/rooms/RoomLessons.h"

namespace Game::Level {

void RoomAvailableState::Initialize() {
    RoomUpdateState::Initialize();
    _room->IsAvailable = true;
    _room->PlayerCleanCount(0);
    if (auto* view = _room->View()) {
        view->SetDarkLight(false);
        view->SetCleaningSign(false);
    }
    _room->SetItemsWater(false);
    // A clean first room ends the cleaning lesson; the second room available ends the buying one.
    if (Game::UI::TutorialCtl::IsInstanceValid()) {
        using Game::UI::TutorialSteps;
        if (RoomLessons::IsCleaningRoom(*_room))
            Game::UI::TutorialCtl::Instance()->DisableTutorial(static_cast<int>(TutorialSteps::TutCleaning));
        else if (RoomLessons::IsBuyingRoom(*_room))
            Game::UI::TutorialCtl::Instance()->DisableTutorial(
                static_cast<int>(TutorialSteps::TutUnlockRoom));
    }
    // False gives each item its clean visual for the room's level, whatever Duration it still has.
    _room->ShowItemsLook(false);
}

void RoomAvailableState::UpdateRoomVisual(int visualIndex) {
    RoomUpdateState::UpdateRoomVisual(visualIndex);
    // Repeated after the base has handled the new look, so the items end up clean in it.
    _room->ShowItemsLook(false);
}

void RoomAvailableState::Dispose() {
    // Cleared before the base is disposed, so nothing that runs there finds the room free.
    _room->IsAvailable = false;
    RoomUpdateState::Dispose();
}

}  // namespace Game::Level
