/*
 * Brings a guest to a toilet cabin and holds it there for the cabin's stay time. The walk state
 * takes the cabin, opens its door on the way and, on arrival, hands the cabin and the toilet's
 * life token to the stay state, which counts down on TICK and then sends the guest out. Once the
 * cabin is taken, both check the token before they use it again.
 */
#include "game/level/characters/guests/UnitWalkToCabineState.h"

#include <cmath>

namespace Game::Level::Unit {

UnitWalkToCabineState::UnitWalkToCabineState(ToiletController* toilet, ItemToiletController* cabine)
    : UnitStationWalkState(cabine->CustomerPosition()),
      _toilet(toilet),
      _cabine(cabine),
      _alive(toilet->LifeToken()) {}

void UnitWalkToCabineState::Initialize() {
    _toilet->TakeCabine(_cabine);
    UnitWalkState::Initialize();
}

void UnitWalkToCabineState::OnWalkTick() {
    if (_doorOpened || _alive.expired()) return;
    const Platform::Vector3 p = _unit->GetPosition(), t = Target();
    const float dx = p.x - t.x, dy = p.y - t.y, dz = p.z - t.z;
    if (std::sqrt(dx * dx + dy * dy + dz * dz) > _openDoorDistance) return;
    _doorOpened = true;
    if (auto* v = _cabine->View()) v->OpenDoor();
}

void UnitWalkToCabineState::OnArrived() {
    if (_alive.expired()) return WalkOut();
    _unit->SwitchToState(std::make_unique<UnitInToiletCabineState>(_cabine, _alive));
}

void UnitInToiletCabineState::Initialize() {
    if (_alive.expired()) return WalkOut();
    _toiletDuration = _cabine->StayDuration;
    if (auto* v = _cabine->View()) v->CloseDoor();
    SetAgent(false);
    auto* v = _cabine->View();
    PlayAnimation(v ? v->UnitAnimationType() : AnimationType::Toilet);
    PlaceBody(StayPosition(), v ? v->UnitAngle() : 0);
    _timer->TICK() += {this, &UnitInToiletCabineState::OnTick};
}

void UnitInToiletCabineState::Dispose() {
    _timer->TICK() -= {this, &UnitInToiletCabineState::OnTick};
}

void UnitInToiletCabineState::OnTick() {
    // The place is gone with its level: the guest just leaves, paying no one.
    if (_alive.expired()) {
        _timer->TICK() -= {this, &UnitInToiletCabineState::OnTick};
        return WalkOut();
    }
    // A stay of 3 with ticks of 0.5 ends on the sixth; OnStayTick still runs on that last one.
    _toiletDuration -= static_cast<float>(_timer->DeltaTime());
    OnStayTick();
    if (_toiletDuration > 0) return;
    // Unsubscribed before the guest moves on, so no further tick can end the stay twice.
    _timer->TICK() -= {this, &UnitInToiletCabineState::OnTick};
    if (auto* v = _cabine->View()) {
        v->OpenDoor();
        v->CloseDoorWithDelay();
    }
    SetAgent(true);
    _cabine->FireUnitLeftToiletCabine();
    AfterStay();
}

}  // namespace Game::Level::Unit
