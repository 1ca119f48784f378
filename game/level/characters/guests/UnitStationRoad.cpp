/*
 * Chooses a guest's next station and puts the guest in the matching walking state. Each station
 * helper tries a free spot, then the queue, and reports whether the guest was taken. The two rolls
 * build on that answer: a failed roll, a missing place or a full one falls through from the first
 * roll to the second, and from there to the exit. The guest therefore always ends up with a new
 * state.
 */
#include "game/level/characters/guests/UnitStationRoad.h"

#include "game/level/characters/guests/UnitWalkState.h"
#include "game/level/characters/guests/UnitWalkToCabineState.h"
#include "game/level/characters/guests/UnitWalkToRemoveState.h"
#include "game/level/characters/guests/UnitWalkToRestaurantState.h"
#include "game/level/characters/guests/UnitWalkToSaunaState.h"
#include "game/level/characters/guests/UnitWalkToTowelSate.h"

namespace Game::Level::Unit {

// The queue is tried only when no cabin is free. False means that no switch was made, so the
// caller can still send the guest elsewhere.
bool UnitStationRoad::GoToToilet(UnitController& unit, ToiletController& toilet) {
    ItemToiletController* cabin = toilet.GetAvailableCabine();
    if (!cabin) return JoinLine(unit, toilet.Line());
    unit.SwitchToState(std::make_unique<UnitWalkToCabineState>(&toilet, cabin));
    return true;
}

// Tea rooms are SaunaControllers too and come through here as well.
bool UnitStationRoad::GoToSauna(UnitController& unit, SaunaController& sauna) {
    ItemToiletController* cabin = sauna.GetAvailableCabine();
    if (!cabin) return JoinLine(unit, sauna.Line());
    unit.SwitchToState(std::make_unique<UnitWalkToSaunaState>(&sauna, cabin));
    return true;
}

bool UnitStationRoad::GoToFishFootMassage(UnitController& unit, FishFootMassageController& massage) {
    ItemToiletController* towel = massage.GetAvailableCabine();
    if (!towel) return JoinLine(unit, massage.Line());
    unit.SwitchToState(std::make_unique<UnitWalkToTowelSate>(&massage, towel));
    return true;
}

bool UnitStationRoad::GoToRestaurant(UnitController& unit, RestaurantController& restaurant) {
    ItemRestaurantTableController* table = restaurant.GetAvailableTable();
    if (!table) return JoinLine(unit, restaurant.Line());
    unit.SwitchToState(std::make_unique<UnitWalkToRestaurantState>(&restaurant, table));
    return true;
}

bool UnitStationRoad::JoinLine(UnitController& unit, LineController& line) {
    LineController::Place* place = line.GetAvailablePlace();
    if (!place) return false;
    // The place is taken when the guest sets off, not when it arrives, so it is held during the
    // walk.
    place->unit = &unit;
    unit.SwitchToState(std::make_unique<UnitWalkState>(place->Position()));
    return true;
}

void UnitStationRoad::WalkOut(UnitController& unit) {
    unit.SwitchToState(std::make_unique<UnitWalkToRemoveState>());
}

void UnitStationRoad::ChooseNextPlace(UnitController& unit, GameManager& gameManager) {
    const int area = unit.Area;
    ToiletController* toilet = gameManager.FindToilet(area);
    SaunaController* sauna = gameManager.FindSauna(area);
    SaunaController* tea = gameManager.FindTeaRoom(area);
    if (gameManager.RandomWithProbabilityGoWCSaunaTearoom(unit.RoomLvl)) {
        // Only the first existing place is tried; when it has no free spot the guest moves on to
        // the second roll, not to the next place of the list.
        if (toilet) {
            if (GoToToilet(unit, *toilet)) return;
        } else if (sauna) {
            // Reached only when the area has no toilet. With a full toilet and an empty sauna the
            // guest still skips the sauna.
            if (GoToSauna(unit, *sauna)) return;
        } else if (tea) {
            if (GoToSauna(unit, *tea)) return;
        }
    }
    SecondRoll(unit, gameManager);
}

void UnitStationRoad::SecondRoll(UnitController& unit, GameManager& gameManager) {
    const int area = unit.Area;
    FishFootMassageController* massage = gameManager.FindFootFishMassage(area);
    RestaurantController* restaurant = gameManager.FindRestaurant(area);
    // A full foot massage does not lead on to the restaurant; the restaurant is tried only where
    // the area has no massage.
    if (gameManager.RandomWithProbabilityGoFootmassageRestaurant(unit.RoomLvl)) {
        if (massage) {
            if (GoToFishFootMassage(unit, *massage)) return;
        } else if (restaurant) {
            if (GoToRestaurant(unit, *restaurant)) return;
        }
    }
    // Also the end for an area with neither place, whatever the roll gave.
    WalkOut(unit);
}

}  // namespace Game::Level::Unit
