/*
 * Turns the cabin door by tween and shuts it after a wait. Opening, closing and delayed closing go
 * through one tween and one coroutine handle, so the latest request wins over whatever was still
 * running.
 */
#include "game/level/places/stations/ItemToiletCabineView.h"

#include "platform/async/Awaitables.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::Level {

REGISTER_COMPONENT(ItemToiletCabineView);

void ItemToiletCabineView::OpenDoor() {
    // A delayed close left from the previous guest would otherwise shut the door that is being
    // opened now.
    StopCoroutine(_closeDoorRoutine);
    _doorOpen = true;
    TurnDoor(_opneAngle);
}

void ItemToiletCabineView::TurnDoor(float yaw) {
    // A turn still under way gives way to the new one, which starts from where the door is.
    if (_doorTween) _doorTween->Kill();
    _doorTween = nullptr;
    if (auto* door = _door.Get())
        _doorTween = Platform::Tweening::DOLocalRotate(door, {0, yaw, 0}, kDoorTurnSeconds);
}

void ItemToiletCabineView::CloseDoor() {
    _doorOpen = false;
    TurnDoor(0);
}

void ItemToiletCabineView::CloseDoorWithDelay() {
    StopCoroutine(_closeDoorRoutine);
    // An inactive or disabled view cannot run the wait, so the door is told to shut at once.
    if (!isActiveAndEnabled()) {
        CloseDoor();
        return;
    }
    _closeDoorRoutine = StartCoroutine(CloseDoorAfterDelay());
}

Platform::Async::Routine ItemToiletCabineView::CloseDoorAfterDelay() {
    co_await Platform::Async::WaitForSeconds(_closeDoorDelay);
    CloseDoor();
}

void ItemToiletCabineView::VisitFields(Platform::FieldVisitor& v) {
    ItemAimView::VisitFields(v);
    v.Field("_unitAngle", _unitAngle);
    VisitAnimationType(v, "_unitAnimationType", _unitAnimationType);
    v.Field("_door", _door);
}

}  // namespace Game::Level
