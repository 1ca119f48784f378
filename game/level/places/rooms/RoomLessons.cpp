/*
 * Picks out the two lesson rooms and ties the second one's offer to the tutorial. A room is
 * matched by a fixed id and visual index 0, so the same room in another look matches neither test
 * and follows the ordinary rules. Without a tutorial instance no room is held back and no offer is
 * registered.
 */
#include "game/level/places/rooms/RoomLessons.h"

#include <memory>

#include "game/hud/TutorialCtl.h"
#include "game/level/places/rooms/RoomController.h"
#include "game/level/places/rooms/RoomReadyToPurchaseState.h"

namespace Game::Level::RoomLessons {

bool IsCleaningRoom(const RoomController& room) {
    return room.ID() == "Hotel1Room0" && room.Room() && room.Room()->VisualIndex == 0;
}

bool IsBuyingRoom(const RoomController& room) {
    return room.ID() == "Hotel1Room1" && room.Room() && room.Room()->VisualIndex == 0;
}

bool WaitsForCleaning(const RoomController& room) {
    using Game::UI::TutorialCtl;
    if (!IsBuyingRoom(room) || !TutorialCtl::IsInstanceValid()) return false;
    auto* tutorial = TutorialCtl::Instance();
    // Before the tutorial is set up this is false, so an early check holds nothing.
    return tutorial->IsSetup() &&
           !tutorial->IsStepComplete(static_cast<int>(Game::UI::TutorialSteps::TutCleaning));
}

void OfferAfterCleaning(RoomController& room) {
    using Game::UI::TutorialCtl;
    if (!TutorialCtl::IsInstanceValid()) return;
    RoomController* held = &room;
    TutorialCtl::Instance()->AddTutorial(static_cast<int>(Game::UI::TutorialSteps::TutUnlockRoom), [held] {
        // SwitchToState ignores a disposed room, so a late call changes nothing.
        held->SwitchToState(std::make_unique<RoomReadyToPurchaseState>());
    });
}

Platform::Vector3 LessonPosition(const RoomController& room) {
    if (auto* item = room.ItemTutorial()) return item->GetPosition();
    if (!room.Items().empty()) return room.Items().front()->GetPosition();
    return room.GetPosition();
}

}  // namespace Game::Level::RoomLessons
