#pragma once
// World 1's first rooms in their first look teach a new player: the first is where he learns to
// clean, the second is held back until he has, then offered as the room to buy.
#include "platform/engine/Vector.h"

namespace Game::Level {

class RoomController;

namespace RoomLessons {

bool IsCleaningRoom(const RoomController& room);
bool IsBuyingRoom(const RoomController& room);
// The buying lesson's room waits for the cleaning lesson to end; false once it has ended or when
// no tutorial runs.
bool WaitsForCleaning(const RoomController& room);
// Registers the room's offer with the tutorial, to run when the cleaning lesson ends. The
// tutorial forgets it when the next level sets it up, and the room lives as long as its level.
void OfferAfterCleaning(RoomController& room);
// Where the tutorial's hand points at the room: its tutorial item, else its first item.
Platform::Vector3 LessonPosition(const RoomController& room);

}  // namespace RoomLessons

}  // namespace Game::Level
