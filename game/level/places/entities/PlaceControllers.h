#pragma once
// The places the registry lists and queries. Rooms and areas are the real controllers; the
// stations, the reception and the elevator are what the registry reads of them until their own
// controllers land.
#include <vector>

#include "game/level/places/areas/AreaController.h"
#include "game/level/places/entities/EntityController.h"
#include "game/level/places/entities/ItemController.h"
#include "game/level/places/rooms/RoomController.h"

namespace Game::Level {

// Saunas and tea rooms.
class SaunaController : public EntityController {
public:
    std::vector<ItemController*> CabinesMap;
    int AvailableCabines = 0;
    int GetCountAvailableCabine() const { return AvailableCabines; }
};

class ToiletController : public EntityController {};
class FishFootMassageController : public EntityController {};
class RestaurantController : public EntityController {};
class ReceptionController : public EntityController {};
class ReceptionParkingController : public EntityController {};
class ElevatorController;  // game/level/places/elevator/ElevatorController.h
class GaraController : public EntityController {};
class BugController : public EntityController {};

}  // namespace Game::Level
