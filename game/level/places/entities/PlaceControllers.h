#pragma once
// The places the registry lists and queries, as far as the registry reads them.
#include <vector>

#include "game/level/places/entities/EntityController.h"
#include "game/level/places/entities/ItemController.h"

namespace Game::Level {

class AreaController : public EntityController {};

class RoomController : public EntityController {
public:
    bool IsAvailable = false;
    bool IsUsed = false;
    bool GetInstantRequest = false;
};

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
class ElevatorController : public EntityController {};
class GaraController : public EntityController {};
class BugController : public EntityController {};

}  // namespace Game::Level
