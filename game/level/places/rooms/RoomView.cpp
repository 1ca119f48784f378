#include "game/level/places/rooms/RoomView.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(RoomView);

void RoomView::VisitFields(Platform::FieldVisitor& v) {
    PlaceWithWallsView::VisitFields(v);
    v.Field("_inside", _inside).Field("_cashPile", _cashPile);
    v.Field("_lightDark", _lightDark).Field("_cleaningSign", _cleaningSign);
}

void RoomView::Awake() {
    PlaceWithWallsView::Awake();
    SetDarkLight(false);
}

void RoomView::SetDarkLight(bool on) {
    if (auto* light = _lightDark.Get()) light->SetActive(on);
}

void RoomView::SetCleaningSign(bool on) {
    if (auto* sign = _cleaningSign.Get()) sign->SetActive(on);
}

}  // namespace Game::Level
