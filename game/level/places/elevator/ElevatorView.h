#pragma once
// The elevator in the scene: a shell that grows with the hotel level, two sliding doors, the buy
// spot and, once bought, the spot that opens the world map.
#include "game/core/config/FacilityConfigs.h"
#include "game/level/places/entities/ItemView.h"
#include "game/level/places/entities/PlaceWithWallsView.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"

namespace Game::Level {

class ElevatorView : public PlaceWithWallsView {
public:
    const Game::Config::ElevatorConfig& Config() const { return _config; }
    void SetConfig(const Game::Config::ElevatorConfig& config) { _config = config; }
    ItemView* ShowHudItemView() const { return _showHudItemView.Get(); }
    Platform::Transform* LeftDoor() const { return _leftDoor.Get(); }
    Platform::Transform* RightDoor() const { return _rightDoor.Get(); }

    void OpenDoor();
    void CloseDoor();
    // The last door command (the tween may still be moving them).
    bool DoorsOpen() const { return _doorsOpen; }

    void Awake() override;
    void VisitFields(Platform::FieldVisitor& v) override;

    static constexpr float _doorOpenXposition = 0.85f;

private:
    Game::Config::ElevatorConfig _config;
    Platform::Handle<ItemView> _showHudItemView;
    Platform::Handle<Platform::Transform> _leftDoor, _rightDoor;
    Platform::Vector3 _leftDoorClosePosition{}, _rightDoorClosePosition{};
    bool _doorsOpen = false;
};

}  // namespace Game::Level
