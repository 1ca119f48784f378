#pragma once
// Where a guest goes after its room or a sauna seat. The first roll (by room level) tries only the
// first of the area's bought toilet, sauna and tea room; the second roll the foot massage, else the
// restaurant; otherwise the guest walks out. A station with no free spot puts the guest in its queue
// while a place is free there, and calls it in when a spot frees up; a full queue takes no one.
#include "game/core/level/GameManager.h"
#include "game/level/characters/guests/UnitController.h"

namespace Game::Level::Unit {

class UnitStationRoad {
public:
    // Both rolls, from the guest's room. The guest's Area and RoomLvl choose and weigh the places.
    static void ChooseNextPlace(UnitController& unit, GameManager& gameManager);
    // The second roll alone (also after a sauna or tea-room seat).
    static void SecondRoll(UnitController& unit, GameManager& gameManager);
    // Each sends the guest to a free spot of the place, else to a free place of its queue; false
    // (guest untouched) when there is neither.
    static bool GoToToilet(UnitController& unit, ToiletController& toilet);
    static bool GoToSauna(UnitController& unit, SaunaController& sauna);
    static bool GoToFishFootMassage(UnitController& unit, FishFootMassageController& massage);
    static bool GoToRestaurant(UnitController& unit, RestaurantController& restaurant);
    static void WalkOut(UnitController& unit);
    // Reserves the first free place of the queue for the guest, who walks there and waits idle.
    static bool JoinLine(UnitController& unit, LineController& line);
};

}  // namespace Game::Level::Unit
