#pragma once
// The scene side of a station spot (a toilet cabin, a sauna or tea-room seat, a foot-massage seat or
// towel shelf, a restaurant table): where the guest stands and sits, which way it faces and how it
// poses there, which supply refills it, and its two looks (ready, used) and door.
#include <vector>

#include "game/core/data/InventoryType.h"
#include "game/level/characters/guests/AnimationType.h"
#include "game/level/places/entities/ItemView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace Game::Level {

class ItemToiletCabineView : public ItemView {
public:
    Game::Config::InventoryType TargetInventory() const { return _targetInventory; }
    // Where the guest walks to (height 0), and where it sits once there.
    Platform::Vector3 CustomerPosition() const;
    Platform::Vector3 PosTransAction() const;
    float UnitAngle() const { return _unitAngle; }
    AnimationType UnitAnimationType() const { return _unitAnimationType; }

    // The ready look (visits left) or the used one; the look index picks among the ready looks.
    void SetVisual(bool available, int visualIndex);
    bool ShowsAvailable() const { return _showsAvailable; }
    void OpenDoor();
    void CloseDoor();
    // Closes the door after the view's delay; the view counts it down itself, so it stops with it.
    void CloseDoorWithDelay();
    bool IsDoorOpen() const { return _doorOpen; }

    void Update() override;
    void VisitFields(Platform::FieldVisitor& v) override;

protected:
    Game::Config::InventoryType _targetInventory = Game::Config::InventoryType::None;
    Platform::Handle<Platform::Transform> _customerPosition, _posTransAction;
    float _unitAngle = 0;
    AnimationType _unitAnimationType = AnimationType::Idle;
    std::vector<Platform::Handle<Platform::GameObject>> _availableLooks;
    Platform::Handle<Platform::GameObject> _usedLook, _door;
    float _doorDelay = 0.5f;
    float _doorCloseIn = -1;
    bool _doorOpen = false;
    bool _showsAvailable = false;
};

}  // namespace Game::Level
