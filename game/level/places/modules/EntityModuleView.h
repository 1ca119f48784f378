/*
 * Keeps the handles that Init finds and lends them out as read-only lists. Init has to run before
 * the lists are read, as they are empty until then.
 */
#pragma once
// The view of the level's places: Init collects the views placed under the level (by the world
// layout), in scene order, and sets up the supply room's view.
#include <vector>

#include "game/level/characters/pet/PetView.h"
#include "game/level/characters/staff/CleanerView.h"
#include "game/level/characters/supplies/UtilityView.h"
#include "game/level/characters/vip/VIPView.h"
#include "game/level/places/areas/AreaView.h"
#include "game/level/places/bonus/BonusView.h"
#include "game/level/places/elevator/ElevatorView.h"
#include "game/level/places/parking/GaraView.h"
#include "game/level/places/rooms/RoomView.h"
#include "game/level/places/stations/ToiletView.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Game::Level {

class EntityModuleView : public Platform::MonoBehaviour {
public:
    // May be called again: the lists are rebuilt from the scene, which also invalidates iterators
    // into the earlier contents.
    void Init();
    bool IsInitialized() const { return _initialized; }
    // A handle can come back empty from Get, so callers test each one before using it; the lists
    // below follow the same rule.
    const std::vector<Platform::Handle<AreaView>>& AreaViews() const { return _areas; }
    const std::vector<Platform::Handle<RoomView>>& RoomViews() const { return _rooms; }
    const std::vector<Platform::Handle<ElevatorView>>& ElevatorViews() const { return _elevators; }
    const std::vector<Platform::Handle<CleanerView>>& CleanerViews() const { return _cleaners; }
    const std::vector<Platform::Handle<GaraView>>& GaraViews() const { return _garaViews; }
    // Returns a list despite its singular name, and the module uses the first live entry. The
    // accessor shares its name with the type, which is why the type is written with its namespace
    // in this class.
    const std::vector<Platform::Handle<Game::Level::VIPView>>& VIPView() const { return _vips; }
    const std::vector<Platform::Handle<Game::Level::PetView>>& PetView() const { return _pets; }
    const std::vector<Platform::Handle<BonusView>>& BonusViews() const { return _bonuses; }
    // Gathered here for the views' sake; the toilet and supply modules build their controllers.
    const std::vector<Platform::Handle<ToiletView>>& ToiletViews() const { return _toilets; }
    // Null before Init and in a world without a supply room.
    Game::Level::UtilityView* UtilityView() const { return _utilityView.Get(); }

private:
    // Set at the end of Init and not reset afterwards; EntityModule reads it to avoid collecting
    // twice.
    bool _initialized = false;
    std::vector<Platform::Handle<AreaView>> _areas;
    std::vector<Platform::Handle<RoomView>> _rooms;
    std::vector<Platform::Handle<ElevatorView>> _elevators;
    std::vector<Platform::Handle<CleanerView>> _cleaners;
    std::vector<Platform::Handle<GaraView>> _garaViews;
    std::vector<Platform::Handle<Game::Level::VIPView>> _vips;
    std::vector<Platform::Handle<Game::Level::PetView>> _pets;
    std::vector<Platform::Handle<BonusView>> _bonuses;
    std::vector<Platform::Handle<ToiletView>> _toilets;
    Platform::Handle<Game::Level::UtilityView> _utilityView;
};

}  // namespace Game::Level
