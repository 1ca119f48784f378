#pragma once
// The level module of the places that are plain entities: it builds the areas (each adds its level
// to the level view's progress map) and the rooms (each adds its total reward to its area), wires
// them into the registry and starts them. The reception, stations, garages, elevator, staff and
// bonuses join here as their own modules land; until then the registry lists only these.
#include <memory>
#include <vector>

#include "game/core/config/FacilityConfigs.h"
#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/core/level/Module.h"
#include "game/level/characters/pet/PetController.h"
#include "game/level/characters/vip/VIPController.h"
#include "game/level/places/LevelView.h"
#include "game/level/places/MoorvalePlacesManager.h"
#include "game/level/places/areas/AreaController.h"
#include "game/level/places/bonus/BonusController.h"
#include "game/level/places/elevator/ElevatorController.h"
#include "game/level/places/modules/EntityModuleView.h"
#include "game/level/places/parking/GaraController.h"
#include "game/level/places/rooms/RoomController.h"
#include "kit/core/injection/Context.h"
#include "kit/core/timer/Timer.h"

namespace Game::Level {

class EntityModule : public Module<EntityModuleView> {
public:
    explicit EntityModule(EntityModuleView* view) : Module(view) {}
    ~EntityModule() override;
    void Initialize() override;
    void Dispose() override;
    EntityModuleView* View() const { return _view; }

    const std::vector<std::unique_ptr<AreaController>>& AreaControllers() const { return _areas; }
    const std::vector<std::unique_ptr<RoomController>>& RoomControllers() const { return _rooms; }
    ElevatorController* Elevator() const { return _elevator.get(); }
    VIPController* VIP() const { return _vip.get(); }
    PetController* Pet() const { return _pet.get(); }
    const std::vector<std::unique_ptr<CleanerController>>& CleanerControllers() const { return _cleaners; }
    const std::vector<std::unique_ptr<GaraController>>& GaraControllers() const { return _garas; }
    const std::vector<std::unique_ptr<BonusController>>& BonusControllers() const { return _bonuses; }
    // Places bought in this world (areas and rooms), for the run summary.
    int CountPurchased() const;
    // The guest-request spot of the room nearest the player (horizontally) within the request
    // radius; the first room listed wins a tie. None when no room's spot is that near.
    ItemCustomerRequestController* FindNearestRequest() const;
    // Every half second: a guest waiting at the nearest spot is offered the player's load.
    void OnFulfillRequest();

private:
    void OnPurchased();
    void OnRoomPurchased(RoomController*) { OnPurchased(); }
    void OnAreaPurchased(AreaController*) { OnPurchased(); }
    void OnElevatorPurchased() { OnPurchased(); }
    void CreateElevator();
    void CreateGarages(int world);
    void CreateVIPAndPet();
    void CreateBonuses();

    GameManager* _gameManager = nullptr;
    Injection::Context* _context = nullptr;
    LevelView* _levelView = nullptr;
    MoorvalePlacesManager* _moorvalePlacesManager = nullptr;
    const Game::Config::GameConfig* _config = nullptr;
    Game::Core::Timer* _timer = nullptr;
    std::shared_ptr<Game::Config::WorldFacilities> _facilities;
    std::vector<std::unique_ptr<AreaController>> _areas;
    std::vector<std::unique_ptr<RoomController>> _rooms;
    std::unique_ptr<ElevatorController> _elevator;
    std::unique_ptr<VIPController> _vip;
    std::unique_ptr<PetController> _pet;
    std::vector<std::unique_ptr<CleanerController>> _cleaners;
    std::vector<std::unique_ptr<GaraController>> _garas;
    std::vector<std::unique_ptr<BonusController>> _bonuses;
    bool _disposed = false;

    INJECT_FIELDS(_gameManager, _context, _levelView)
};

}  // namespace Game::Level
