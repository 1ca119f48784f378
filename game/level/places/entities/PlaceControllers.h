#pragma once
// The places the registry lists and queries. Rooms, areas, the reception and the stations are the
// real controllers; the car park, the elevator and the garages are held by pointer only.
#include <vector>

#include "game/level/places/areas/AreaController.h"
#include "game/level/places/entities/EntityController.h"
#include "game/level/places/entities/ItemController.h"
#include "game/level/places/reception/ReceptionController.h"
#include "game/level/places/rooms/RoomController.h"

namespace Game::Level {

// The stations are real controllers of their own (game/level/places/stations); the registry holds
// them by pointer only.
class ToiletController;
class SaunaController;
class FishFootMassageController;
class RestaurantController;

class ReceptionParkingController;  // game/level/places/parking/ReceptionParkingController.h
class ElevatorController;          // game/level/places/elevator/ElevatorController.h
class GaraController;              // game/level/places/parking/GaraController.h
class BugController : public EntityController {};

}  // namespace Game::Level
