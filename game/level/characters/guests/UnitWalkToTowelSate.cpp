/*
 * Takes a guest through the foot massage in two states: the first uses up a towel and walks to its
 * shelf, the second walks to a basin seat and sits there. The second state is itself split into
 * two tick handlers, OnWalkToSeat and then OnMassage, with one subscribed at a time. Both states
 * hold the massage's life token and test it on arrival or on each tick, because the place can go
 * away during the walk or the stay.
 */
#include "game/level/characters/guests/UnitWalkToTowelSate.h"

#include <cmath>

namespace Game::Level::Unit {

UnitWalkToTowelSate::UnitWalkToTowelSate(FishFootMassageController* fishFootMassage,
                                         ItemToiletController* cabine)
    : UnitStationWalkState(cabine->CustomerPosition()),
      _fishFootMassage(fishFootMassage),
      _cabine(cabine),
      _alive(fishFootMassage->LifeToken()) {}

void UnitWalkToTowelSate::Initialize() {
    // The count goes up before IsAvailable is asked, so the flag and the shelf's look below
    // already include this guest.
    _cabine->SetVisitsCount(_cabine->VisitsCount + 1);
    _gameManager->Model->SaveVisitsCount(_cabine->ID, _cabine->VisitsCount);
    const bool available = _cabine->IsAvailable();
    if (bool* flag = FindCabineFlag(_fishFootMassage->TowelControllerDictionary(), _cabine))
        *flag = available;
    if (auto* bought = _fishFootMassage->CurrentStateAs<FishFootMassagePurchasedState>()) {
        if (available)
            bought->SetTowelAvailable(_cabine);
        else
            bought->SetTowelUsed(_cabine);
    }
    UnitWalkState::Initialize();
}

void UnitWalkToTowelSate::OnArrived() {
    if (_alive.expired()) return WalkOut();
    // The seat is chosen only here, so a guest on the way to the towels holds none and may find
    // all taken.
    ItemToiletController* seat = _fishFootMassage->GetAvailableSeat();
    if (!seat) return WalkOut();
    _unit->SwitchToState(std::make_unique<UnitInFishFootMassageCabineState>(seat, _fishFootMassage));
}

UnitInFishFootMassageCabineState::UnitInFishFootMassageCabineState(ItemToiletController* cabine,
                                                                   FishFootMassageController* massage)
    : _fishFootMassageController(massage), _cabine(cabine), _alive(massage->LifeToken()) {}

void UnitInFishFootMassageCabineState::Initialize() {
    if (_alive.expired()) return WalkOut();
    // Marked taken before GetUsedCabineIndex is called, so the saved value is worked out after the
    // change.
    if (bool* flag = FindCabineFlag(_fishFootMassageController->CabinesMap(), _cabine)) *flag = false;
    _gameManager->Model->SaveUsedSeatFootMassage(_fishFootMassageController->Model.ID,
                                                 _fishFootMassageController->GetUsedCabineIndex());
    _toiletDuration = _cabine->StayDuration;
    _unit->WalkTo(_cabine->CustomerPosition());
    _timer->TICK() += {this, &UnitInFishFootMassageCabineState::OnWalkToSeat};
}

void UnitInFishFootMassageCabineState::Dispose() {
    // The state can end in either phase, so both handlers are removed.
    _timer->TICK() -= {this, &UnitInFishFootMassageCabineState::OnWalkToSeat};
    _timer->TICK() -= {this, &UnitInFishFootMassageCabineState::OnMassage};
}

void UnitInFishFootMassageCabineState::OnWalkToSeat() {
    if (_alive.expired()) {
        _timer->TICK() -= {this, &UnitInFishFootMassageCabineState::OnWalkToSeat};
        return WalkOut();
    }
    const Platform::Vector3 p = _unit->GetPosition(), t = _cabine->CustomerPosition();
    const float dx = p.x - t.x, dy = p.y - t.y, dz = p.z - t.z;
    // Goes on once within 1.0 of the seat or once the agent reports arrival: at 1.4 and still
    // walking it waits, at 0.9 it sits.
    if (std::sqrt(dx * dx + dy * dy + dz * dz) >= 1.0f && !_unit->HasArrived()) return;
    _timer->TICK() -= {this, &UnitInFishFootMassageCabineState::OnWalkToSeat};
    // Kept before the body is moved onto the seat; OnMassage puts the guest back here.
    _initPosition = _unit->GetPosition();
    auto* v = _cabine->View();
    SetAgent(false);
    PlaceBody(v ? v->ActionPosition() : t, v ? v->UnitAngle() : 0);
    PlayAnimation(v ? v->UnitAnimationType() : AnimationType::Sit);
    _timer->TICK() += {this, &UnitInFishFootMassageCabineState::OnMassage};
}

void UnitInFishFootMassageCabineState::OnMassage() {
    if (_alive.expired()) {
        _timer->TICK() -= {this, &UnitInFishFootMassageCabineState::OnMassage};
        return WalkOut();
    }
    _toiletDuration -= static_cast<float>(_timer->DeltaTime());
    // With 0.02 s left, a frame of 0.03 s gives -0.01 and the stay ends in that frame.
    if (_toiletDuration > 0) return;
    _timer->TICK() -= {this, &UnitInFishFootMassageCabineState::OnMassage};
    SetAgent(true);
    PlaceBody(_initPosition, 0);
    if (auto* v = _cabine->View()) {
        v->OpenDoor();
        v->CloseDoorWithDelay();
    }
    _cabine->FireUnitLeftToiletCabine();
    WalkOut();
}

}  // namespace Game::Level::Unit
