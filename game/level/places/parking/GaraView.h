#pragma once
// A garage in the world: its walls while it waits to be bought, its meshes once bought, the door the
// car park's cars drive through and its buy and upgrade spot. Its record comes from the world's
// facility table (by number), set by the entity module before the controller is built.
#include "game/core/config/FacilityConfigs.h"
#include "game/level/places/entities/PlaceWithWallsView.h"

namespace Game::Level {

class GaraView : public PlaceWithWallsView {
public:
    const Game::Config::ParkingConfig& Config() const { return _config; }
    void SetConfig(const Game::Config::ParkingConfig& config) { _config = config; }
    Platform::GameObject* Door() const { return _door.Get(); }
    // Plays the purchase sparkle when the template has one.
    void PlayRoomSparkle();
    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Game::Config::ParkingConfig _config;
    Platform::Handle<Platform::GameObject> _door;
    Platform::Handle<Platform::GameObject> _sparkleRoom;
};

}  // namespace Game::Level
