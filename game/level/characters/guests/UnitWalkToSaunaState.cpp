/*
 * Walks a guest to a claimed sauna seat, opens its door on the way, then runs the seat's own parts
 * of the stay. The sauna's life token is tested before the walk touches the cabine again, so a
 * guest whose sauna is gone walks out on arrival.
 */
#include "game/level/characters/guests/UnitWalkToSaunaState.h"

#include <cmath>

#include "game/level/characters/guests/UnitStationRoad.h"

namespace Game::Level::Unit {

UnitWalkToSaunaState::UnitWalkToSaunaState(SaunaController* sauna, ItemToiletController* cabine)
    : UnitStationWalkState(cabine->CustomerPosition()),
      _sauna(sauna),
      _cabine(cabine),
      _alive(sauna->LifeToken()) {}

void UnitWalkToSaunaState::Initialize() {
    _sauna->TakeCabine(_cabine);
    UnitWalkState::Initialize();
}

void UnitWalkToSaunaState::OnWalkTick() {
    if (_doorOpened || _alive.expired()) return;
    const Platform::Vector3 p = _unit->GetPosition(), t = Target();
    const float dx = p.x - t.x, dy = p.y - t.y, dz = p.z - t.z;
    // Straight-line distance: at 2.5 the door stays shut, at 2.0 it opens, once.
    if (std::sqrt(dx * dx + dy * dy + dz * dz) > _openDoorDistance) return;
    _doorOpened = true;
    if (auto* v = _cabine->View()) v->OpenDoor();
}

void UnitWalkToSaunaState::OnArrived() {
    if (_alive.expired()) return WalkOut();
    _unit->SwitchToState(std::make_unique<UnitInSaunaCabineState>(_cabine, _alive));
}

void UnitInSaunaCabineState::OnStayTick() {
    // Down from the seat a little before the stay ends, so the guest stands when it leaves.
    if (_jumpedBack || _toiletDuration > 0.6f) return;
    // The flag makes the hop happen once: with 0.7 s left nothing moves, with 0.6 s or less the
    // guest is put back at the customer position.
    _jumpedBack = true;
    auto* v = _cabine->View();
    PlaceBody(_cabine->CustomerPosition(), v ? v->UnitAngle() : 0);
    PlayAnimation(AnimationType::Idle);
}

void UnitInSaunaCabineState::AfterStay() {
    UnitStationRoad::SecondRoll(*_unit, *_gameManager);
}

}  // namespace Game::Level::Unit
