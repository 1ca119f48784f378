/*
 * Slides the elevator's two doors. Awake records where they stand in the scene, and OpenDoor and
 * CloseDoor tween them sideways from then on, keeping their recorded height and depth.
 */
#include "game/level/places/elevator/ElevatorView.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::Level {

REGISTER_COMPONENT(ElevatorView);

void ElevatorView::Awake() {
    PlaceWithWallsView::Awake();
    // Has to run before the first door command: until then the stored positions are zero, and a
    // tween would pull the doors to height and depth 0.
    if (auto* l = _leftDoor.Get()) _leftDoorClosePosition = l->localPosition();
    if (auto* r = _rightDoor.Get()) _rightDoorClosePosition = r->localPosition();
}

void ElevatorView::OpenDoor() {
    // Set at once, while the half-second tween is still to run. The doors part to x = -0.85 and x
    // = 0.85 in their parent's space.
    _doorsOpen = true;
    if (auto* l = _leftDoor.Get())
        Platform::Tweening::DOLocalMove(
            l, {-_doorOpenXposition, _leftDoorClosePosition.y, _leftDoorClosePosition.z}, 0.5f);
    if (auto* r = _rightDoor.Get())
        Platform::Tweening::DOLocalMove(
            r, {_doorOpenXposition, _rightDoorClosePosition.y, _rightDoorClosePosition.z}, 0.5f);
}

void ElevatorView::CloseDoor() {
    _doorsOpen = false;
    // Closed means local x = 0 for both doors; the x recorded in Awake is not used.
    if (auto* l = _leftDoor.Get())
        Platform::Tweening::DOLocalMove(l, {0, _leftDoorClosePosition.y, _leftDoorClosePosition.z}, 0.5f);
    if (auto* r = _rightDoor.Get())
        Platform::Tweening::DOLocalMove(r, {0, _rightDoorClosePosition.y, _rightDoorClosePosition.z}, 0.5f);
}

void ElevatorView::VisitFields(Platform::FieldVisitor& v) {
    PlaceWithWallsView::VisitFields(v);
    v.Field("_showHudItemView", _showHudItemView)
        .Field("_leftDoor", _leftDoor)
        .Field("_rightDoor", _rightDoor);
}

}  // namespace Game::Level
