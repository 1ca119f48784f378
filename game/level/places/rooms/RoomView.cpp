/*
 * Binds the parts of the room's template and switches its light, cleaning sign and sparkle. Each
 * of these may be missing from a template, in which case the call does nothing.
 */
#include "game/level/places/rooms/RoomView.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(RoomView);

void RoomView::VisitFields(Platform::FieldVisitor& v) {
    PlaceWithItemsReusableView::VisitFields(v);
    v.Field("_insideWalls", _insideWalls);
    v.Field("_lightDark", _lightDark).Field("_cleaningSign", _cleaningSign);
    v.Field("_customerPosition", _customerPosition)
        .Field("_customerJumpPos", _customerJumpPos)
        .Field("_customerBathPos", _customerBathPos);
    v.Field("_sparkleRoom", _sparkleRoom).Field("_roomFeedback", _roomFeedback);
    v.Field("_itemRequest", _itemRequest).Field("_itemSleep", _itemSleep);
}

void RoomView::Awake() {
    PlaceWithItemsReusableView::Awake();
    // The light starts off however the template was saved. The sign is left as it is until a room
    // state sets it.
    SetDarkLight(false);
}

void RoomView::SetDarkLight(bool on) {
    if (auto* light = _lightDark.Get()) light->SetActive(on);
}

void RoomView::SetCleaningSign(bool on) {
    if (auto* sign = _cleaningSign.Get()) sign->SetActive(on);
}

void RoomView::PlayRoomSparkle() {
    if (auto* sparkle = _sparkleRoom.Get()) sparkle->Play();
}

}  // namespace Game::Level
