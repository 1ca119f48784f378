#pragma once
// The scene side of a station spot (a toilet cabin, a sauna or tea-room seat, a foot-massage seat or
// towel shelf): which way the guest faces and how it poses there, and the cabin's door, which swings
// open for the guest and shuts behind it.
#include "game/level/characters/guests/AnimationType.h"
#include "game/level/places/entities/ItemAimView.h"
#include "platform/async/Routine.h"
#include "platform/tween/Tweener.h"

namespace Game::Level {

class ItemToiletCabineView : public ItemAimView {
public:
    static constexpr float _closeDoorDelay = 2.0f;
    static constexpr float _opneAngle = 110.0f;
    // How long the door takes to swing either way.
    static constexpr float kDoorTurnSeconds = 0.3f;

    float UnitAngle() const { return _unitAngle; }
    AnimationType UnitAnimationType() const { return _unitAnimationType; }
    Platform::Transform* Door() const { return _door.Get(); }

    void OpenDoor();
    void CloseDoor();
    // Shuts the door once the guest is well inside; the wait ends with the view.
    void CloseDoorWithDelay();
    // The door was last told to open (it may still be turning).
    bool IsDoorOpen() const { return _doorOpen; }

    void VisitFields(Platform::FieldVisitor& v) override;

protected:
    float _unitAngle = 0;
    AnimationType _unitAnimationType = AnimationType::Sit;
    Platform::Handle<Platform::Transform> _door;

private:
    Platform::Async::Routine CloseDoorAfterDelay();
    void TurnDoor(float yaw);
    Platform::Tweening::TweenerPtr<Platform::Vector3> _doorTween;
    Platform::Async::Coroutine _closeDoorRoutine;
    bool _doorOpen = false;
};

}  // namespace Game::Level
